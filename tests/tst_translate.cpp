// Address translation (analysis/Translation.h, analysis/Tlb.h) and `vmsim
// translate`: the worked examples of the textbooks and homeworks, each row
// naming its source; the effective access time against its formula; the
// engine's strategies giving the faults of the replay; the formats; every
// bad argument one line on stderr, status 2, nothing on stdout.
#include "analysis/StrategyReplay.h"
#include "analysis/Translation.h"
#include "analysis/TranslationTask.h"
#include "cli/CommandLine.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTextStream>
#include <QtTest>

#include <limits>
#include <random>

namespace {

struct Outcome {
    int status = -1;
    QString out;
    QString err;
};

Outcome run(const QStringList& arguments)
{
    Outcome outcome;
    {
        QTextStream out(&outcome.out);
        QTextStream err(&outcome.err);
        outcome.status = RunCommandLine(QStringList{QStringLiteral("vmsim"), QStringLiteral("translate")} + arguments, out, err,
                                        [](const QString&) {});
    }
    return outcome;
}

// The values of a CSV column, "-" for an empty cell, joined by blanks.
QString column(const QString& csv, const QString& name)
{
    QStringList lines = csv.split(u'\n', Qt::SkipEmptyParts);
    const qsizetype index = lines.takeFirst().split(u',').indexOf(name);
    QStringList values;
    for (const QString& line : lines) {
        const QString cell = line.split(u',').value(index);
        values << (cell.isEmpty() ? QStringLiteral("-") : cell);
    }
    return values.join(u' ');
}

QStringList split(const char* text)
{
    return QString::fromUtf8(text).split(u' ', Qt::SkipEmptyParts);
}

} // namespace

class TestTranslate : public QObject {
    Q_OBJECT

private slots:
    // Each row: the arguments, and "column: values" for some columns of the
    // CSV the command prints.
    void workedExamples_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("expected");
        // OSTEP, homework paging-linear-translate: a 16 KB address space,
        // 4 KB pages, page 3 in frame 6: 0x3229 is page 3, offset 0x229, and
        // translates to 0x6229.
        QTest::newRow("OSTEP linear 0x3229")
            << split("--va-bits 14 --page-bits 12 --pa-bits 15 --map 3:6 --addresses 0x3229")
            << QStringList{"vpn: 3", "offset: 553", "result: hit", "frame: 6", "physical: 0x6229"};
        // OSTEP, homework paging-multilevel-translate (its README's example):
        // a 32 KB space of 32-byte pages, a 5-bit directory index; 0x611c is
        // directory entry 0x18, table entry 8 to frame 0x35, physical 0x6bc.
        // Page 776 = 0x18·32 + 8.
        QTest::newRow("OSTEP two levels 0x611c")
            << split("--va-bits 15 --page-bits 5 --pa-bits 12 --levels 2 --top-bits 5 --map 776:53 --addresses 0x611c")
            << QStringList{"vpn: 776", "offset: 28", "result: hit", "frame: 53", "physical: 0x6bc"};
        // Worked by hand: pages 0 2 0 4 2 1 0 in a 4-entry TLB. Two ways (two
        // sets, the set is the page's low bit): 0, 2 and 4 share set 0, so 4
        // pushes out 2 (LRU), 2 then pushes out 0, and 0 misses again though
        // the TLB has a free entry in set 1. Fully associative, 2 and 0 hit.
        const QStringList tlbRun = split("--va-bits 8 --page-bits 4 --pa-bits 8 --tlb 4 --addresses")
            + QStringList{"0x00 0x20 0x01 0x40 0x21 0x10 0x02"};
        QTest::newRow("TLB two ways, a set conflict")
            << tlbRun + split("--tlb-ways 2")
            << QStringList{"tlb: miss miss hit miss miss miss miss", "result: fault fault hit fault hit fault hit",
                           "frame: 0 1 0 2 1 3 0", "physical: 0x0 0x10 0x1 0x20 0x11 0x30 0x2"};
        QTest::newRow("TLB fully associative")
            << tlbRun << QStringList{"tlb: miss miss hit miss hit miss hit"};
        // Worked by hand (NRU as Tanenbaum's Modern Operating Systems states
        // it, class 2·R + M): 3 frames, R cleared after every 4th reference.
        // Step 5: p0 and p2 are class 0 (R cleared after step 4), p1 class 1
        // (written): p0, the lower frame, goes. Step 7: p3 class 2 (R), p1
        // class 1, p2 class 3: p1 goes and is written back. Step 8 is
        // invalid but counts for the period; step 9: p3 and p0 class 0, p3's
        // frame 0 is lower.
        QTest::newRow("NRU classes")
            << split("--va-bits 8 --page-bits 4 --pa-bits 8 --frames 3 --strategy nru --nru-period 4 --valid 0-7 --addresses")
                   + QStringList{"r 0x00, w 0x10, r 0x20, r 0x01, r 0x30, w 0x21, r 0x02, r 0x80, r 0x11"}
            << QStringList{"result: fault fault fault hit fault hit fault invalid fault", "frame: 0 1 2 0 0 2 1 - 0",
                           "victim: - - - - 0 - 1 - 3", "written_back: 0 0 0 0 0 0 1 0 0",
                           "tlb: - - - - - - - - -", "physical: 0x0 0x10 0x20 0x1 0x0 0x21 0x12 - 0x1"};
        // The same run under LRU for contrast: step 5 evicts p1, used last at
        // step 2, and writes it back; p0 stays, so step 7 hits; step 9 evicts
        // p3, used last at step 5.
        QTest::newRow("LRU on the NRU run")
            << split("--va-bits 8 --page-bits 4 --pa-bits 8 --frames 3 --valid 0-7 --addresses")
                   + QStringList{"r 0x00, w 0x10, r 0x20, r 0x01, r 0x30, w 0x21, r 0x02, r 0x80, r 0x11"}
            << QStringList{"result: fault fault fault hit fault hit hit invalid fault", "victim: - - - - 1 - - - 3",
                           "written_back: 0 0 0 0 1 0 0 0 0"};
    }
    void workedExamples()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, expected);
        const Outcome outcome = run(arguments + split("--format csv"));
        QCOMPARE(outcome.err, QString());
        QCOMPARE(outcome.status, 0);
        for (const QString& line : expected) {
            const QString name = line.section(u':', 0, 0);
            QCOMPARE(name + QStringLiteral(": ") + column(outcome.out, name), line);
        }
    }

    // The walk's fields: OSTEP's 0x611c, directory 0x18 and table entry 8.
    void twoLevelFields()
    {
        TranslationSetup setup;
        setup.addressBits = 15;
        setup.pageBits = 5;
        setup.physicalBits = 12;
        setup.levels = 2;
        setup.topBits = 5;
        setup.map = {{776, 53}};
        QCOMPARE(CheckTranslationSetup(setup), QString());
        TranslationMemory memory(setup);
        const TranslationStep step = memory.access({0x611c, false});
        QCOMPARE(step.directory, 0x18u);
        QCOMPARE(step.table, 8u);
        QCOMPARE(step.physical, 0x6bcu);
        // Two levels read, then the access: no TLB.
        QCOMPARE(step.time, 300.0);
    }

    // Silberschatz, Galvin and Gagne, Operating System Concepts, the exercise
    // on demand paging: page table in registers, 100 ns memory, 8 ms to
    // service a fault with a free frame or a clean victim, 20 ms with a
    // modified one, modified 70 % of the time. The run: one frame, ten pages
    // each read or written and then read again; the victims of pages 0 to 6
    // were written, of 7 and 8 not, the first fault had a free frame: 10
    // faults in 20 references, 7 of them with a write-back.
    void effectiveAccessTime()
    {
        QString addresses;
        for (int page = 0; page < 10; ++page)
            addresses += QStringLiteral("%1 0x%2 r 0x%2, ").arg(QChar(page < 7 ? u'w' : u'r')).arg(page * 16, 0, 16);
        const Outcome outcome = run(split("--va-bits 8 --page-bits 4 --pa-bits 8 --frames 1 --levels 0 --format json --addresses")
                                    + QStringList{addresses});
        QCOMPARE(outcome.status, 0);
        const QJsonObject totals = QJsonDocument::fromJson(outcome.out.toUtf8()).object().value("totals").toObject();
        QCOMPARE(totals.value("references").toInt(), 20);
        QCOMPARE(totals.value("faults").toInt(), 10);
        QCOMPARE(totals.value("write_backs").toInt(), 7);
        QCOMPARE(totals.value("tlb_hits").toInt(), 0);
        // (10·100 + 3·8 000 000 + 7·20 000 000) / 20 = (1 − p)·ma + p·service
        // with p = 0.5, service = 0.3·8 ms + 0.7·20 ms.
        QCOMPARE(totals.value("effective_access_time").toDouble(), 8200050.0);
        // The exercise's answer: EAT ≤ 200 ns takes p ≤ 100 / 16 399 900,
        // about 6.1·10^-6.
        EffectiveAccessFormula formula;
        formula.levels = 0;
        formula.faultRate = 100.0 / 16'399'900.0;
        formula.dirtyShare = 0.7;
        QVERIFY(qFuzzyCompare(formula.value(), 200.0));
    }

    // Random runs, with pages present at the start or not: NRU's victims
    // against a search over the pages; the average time equals the formula
    // with the run's ratios; the TLB holds only pages in memory; a physical
    // address is the frame and the offset; the faults of an engine strategy
    // are those of its replay of the valid pages when memory starts empty.
    void randomRuns()
    {
        std::mt19937 random(28);
        for (int round = 0; round < 300; ++round) {
            TranslationSetup s;
            s.addressBits = 10 + int(random() % 6);
            s.pageBits = 4 + int(random() % 3);
            s.physicalBits = s.pageBits + 1 + int(random() % 3);
            s.levels = int(random() % 3);
            if (s.levels == 2)
                s.topBits = 1 + int(random() % std::uint32_t(s.addressBits - s.pageBits - 1));
            const std::vector<StrategyId>& engine = StrategiesIn(StrategyPlace::Comparison);
            const std::size_t choice = random() % (engine.size() + 1);
            s.strategy = choice == engine.size() ? TranslationStrategy{true, StrategyId::Lru}
                                                 : TranslationStrategy{false, engine[choice]};
            s.nruPeriod = 1 + int(random() % 10);
            s.seed = random();
            if (random() % 4 != 0) {
                s.tlbEntries = 1 << (random() % 4);
                s.tlbWays = s.tlbEntries >> (random() % 3);
                if (s.tlbWays == 0)
                    s.tlbWays = 1;
                s.tlbPolicy = StrategiesIn(StrategyPlace::Tlb)[random() % 3];
            }
            s.valid.assign(s.pageCount(), true);
            for (std::uint32_t p = 0; p < s.pageCount(); ++p)
                s.valid[p] = random() % 8 != 0;
            if (random() % 2 == 0) {
                // A few valid pages present at the start, in frames drawn without repeats.
                std::vector<std::uint32_t> frames(s.frameCount());
                for (std::uint32_t f = 0; f < s.frameCount(); ++f)
                    frames[f] = f;
                std::shuffle(frames.begin(), frames.end(), random);
                for (std::uint32_t p = 0; p < s.pageCount() && s.map.size() < frames.size() / 2; p += 3) {
                    if (s.valid[p])
                        s.map.emplace_back(p, frames[s.map.size()]);
                }
            }
            QCOMPARE(CheckTranslationSetup(s), QString());
            // A working set a little larger than memory, so that pages go out.
            const std::uint32_t span = std::min(s.pageCount(), s.frameCount() + 3);
            std::vector<MemoryAccess> accesses(200);
            for (MemoryAccess& a : accesses)
                a = {std::uint32_t((random() % span) << s.pageBits | (random() % (1u << s.pageBits))), random() % 3 == 0};
            TranslationMemory memory(s, &accesses);
            std::vector<PageNumber> pages;
            for (const MemoryAccess& a : accesses) {
                // NRU's victim by brute force: the lowest class 2·R + M, then the lowest frame.
                std::int64_t lowest = -1;
                std::int64_t lowestKey = std::numeric_limits<std::int64_t>::max();
                for (std::uint32_t p = 0; p < s.pageCount(); ++p) {
                    if (!memory.present(p))
                        continue;
                    const std::int64_t key = (2 * memory.referenced(p) + memory.modified(p)) * (std::int64_t(1) << 40) + memory.frameOf(p);
                    if (key < lowestKey) {
                        lowestKey = key;
                        lowest = p;
                    }
                }
                const TranslationStep step = memory.access(a);
                if (s.strategy.nru && step.victim >= 0)
                    QCOMPARE(step.victim, lowest);
                if (step.result == AccessOutcome::Invalid)
                    continue;
                pages.push_back(step.page);
                QCOMPARE(step.physical, (std::uint64_t(step.frame) << s.pageBits) | step.offset);
                if (const Tlb* tlb = memory.tlb()) {
                    for (const TlbEntry& e : tlb->all()) {
                        if (e.valid)
                            QCOMPARE(memory.frameOf(e.page), std::int64_t(e.frame));
                    }
                }
            }
            const TranslationTotals& t = memory.totals();
            QVERIFY(qFuzzyCompare(1 + t.effectiveAccessTime(), 1 + FormulaOf(s, t).value()));
            if (!s.strategy.nru && s.map.empty()) {
                ReplaySetup replay;
                replay.strategy = s.strategy.engine;
                replay.frames = int(std::min(s.frameCount(), s.pageCount()));
                replay.virtualPages = int(s.pageCount());
                replay.start = ReplayStart::Cold;
                replay.seed = s.seed;
                QCOMPARE(std::int64_t(Replay(replay, pages).faults), t.faults);
            }
        }
    }

    // The table names the totals and the formula; the JSON carries them; the
    // CSV to the standard output has no BOM.
    void formats()
    {
        const QStringList arguments = split("--va-bits 8 --page-bits 4 --pa-bits 6 --frames 3 --tlb 2 --valid 0-3 --addresses")
            + QStringList{"0x00 w0x11 0x01 0x40 0x22 0x33 0x02"};
        const Outcome table = run(arguments);
        QCOMPARE(table.status, 0);
        QVERIFY2(table.out.contains(QStringLiteral("EAT = 10 + (1 − ")), qPrintable(table.out));
        QVERIFY(table.out.contains(QStringLiteral("недопустимо")));
        const Outcome csv = run(arguments + split("--format csv"));
        QVERIFY(csv.out.startsWith(QStringLiteral("step,access,address,vpn,offset,tlb,result,frame,victim,written_back,physical\n")));
        QCOMPARE(column(csv.out, "result"), QStringLiteral("fault fault hit invalid fault fault hit"));
        // Page 1, written at step 2, used longest ago, goes out and is written back.
        QCOMPARE(column(csv.out, "victim"), QStringLiteral("- - - - - 1 -"));
        QCOMPARE(column(csv.out, "written_back"), QStringLiteral("0 0 0 0 0 1 0"));
        const Outcome json = run(arguments + split("--format json"));
        const QJsonObject document = QJsonDocument::fromJson(json.out.toUtf8()).object();
        QCOMPARE(document.value("rows").toArray().size(), 7);
        const QJsonObject totals = document.value("totals").toObject();
        QCOMPARE(totals.keys(), QStringList({"effective_access_time", "faults", "invalid", "references", "tlb_hits",
                                              "tlb_misses", "write_backs"}));
        QCOMPARE(totals.value("invalid").toInt(), 1);
        QCOMPARE(totals.value("tlb_hits").toInt() + totals.value("tlb_misses").toInt(), 6);
    }

    // Addresses from a file, and a lackey trace by pages.
    void addressFiles()
    {
        QTemporaryDir dir;
        const QString list = dir.filePath("list.txt");
        const QString trace = dir.filePath("trace.txt");
        QFile file(list);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("\xEF\xBB\xBFr 0x3229\r\nW 4096,0b1\n");
        file.close();
        QFile lackey(trace);
        QVERIFY(lackey.open(QIODevice::WriteOnly));
        lackey.write("==1== Lackey\nI  00003229,3\n S 00001ffe,4\n");
        lackey.close();
        const QStringList bits = split("--va-bits 14 --page-bits 12 --pa-bits 15 --format csv --map 3:6");
        Outcome outcome = run(bits + QStringList{"--addresses-file", list});
        QCOMPARE(outcome.status, 0);
        QCOMPARE(column(outcome.out, "access"), QStringLiteral("r w r"));
        QCOMPARE(column(outcome.out, "physical"), QStringLiteral("0x6229 0x0 0x1001"));
        // Lackey: the fetch reads page 3, the store crosses from page 1 into 2.
        outcome = run(bits + QStringList{"--addresses-file", trace, "--input", "lackey"});
        QCOMPARE(outcome.status, 0);
        QCOMPARE(column(outcome.out, "vpn"), QStringLiteral("3 1 2"));
        QCOMPARE(column(outcome.out, "access"), QStringLiteral("r w w"));
        // A bad address is named by its line and column.
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("0x1\n 0x2 0xzz\n");
        file.close();
        outcome = run(bits + QStringList{"--addresses-file", list});
        QCOMPARE(outcome.status, 2);
        QVERIFY2(outcome.err.contains(QStringLiteral("«0xzz»")) && outcome.err.contains(QStringLiteral("(строка 2, столбец 6)")),
                 qPrintable(outcome.err));
    }


    // `translate new` writes the same file for the same seed; the file read
    // back is the task written; `translate run` gives the one-shot command's
    // CSV on its references, as a file with BOM and CRLF.
    void taskFiles()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath("t.vmtrans");
        const QStringList setup = split("--va-bits 10 --page-bits 4 --pa-bits 7 --levels 2 --top-bits 3 --tlb 4 --tlb-ways 2 "
                                        "--strategy nru --nru-period 5 --map 3:2,9:0 --times mem=50.5,fault=1000");
        const QStringList drawn = split("--count 40 --writes 50 --valid-percent 80 --seed 11");
        QCOMPARE(run(QStringList{"new"} + setup + drawn + QStringList{"-o", file}).status, 0);
        const Outcome again = run(QStringList{"new"} + setup + drawn + QStringList{"-o", "-"});
        QFile written(file);
        QVERIFY(written.open(QIODevice::ReadOnly));
        const QByteArray bytes = written.readAll();
        QCOMPARE(again.out.toUtf8(), bytes);
        const TranslationTaskParseResult parsed = ParseTranslationTask(bytes);
        QVERIFY2(parsed.ok, qPrintable(parsed.error));
        QCOMPARE(WriteTranslationTask(parsed.task), bytes);
        QCOMPARE(int(parsed.task.references.size()), 40);
        QCOMPARE(parsed.task.setup.seed, 11u);
        QVERIFY(parsed.task.setup.strategy.nru);
        QCOMPARE(parsed.task.setup.times.memory, 50.5);
        // The draws are frozen: seed 7 gives these references in every version.
        const TranslationTaskParseResult frozen =
            ParseTranslationTask(run(split("new --va-bits 8 --page-bits 4 --pa-bits 6 --count 6 --seed 7 -o -")).out.toUtf8());
        QVERIFY(frozen.ok);
        QStringList drawnReferences;
        for (const MemoryAccess& a : frozen.task.references)
            drawnReferences << QStringLiteral("%1%2").arg(QChar(a.write ? u'w' : u'r')).arg(a.address, 0, 16);
        QCOMPARE(drawnReferences.join(u' '), QStringLiteral("ra4 wad wa2 rae wf7 r9a"));
        // Another seed, another variant.
        QVERIFY(run(QStringList{"new"} + setup + split("--count 40 --seed 12 -o -")).out.toUtf8() != bytes);

        QStringList addresses;
        for (const MemoryAccess& a : parsed.task.references)
            addresses << QStringLiteral("%1 0x%2").arg(QChar(a.write ? u'w' : u'r')).arg(a.address, 0, 16);
        QStringList valid;
        for (std::uint32_t p = 0; p < parsed.task.setup.pageCount(); ++p) {
            if (parsed.task.setup.isValid(p))
                valid << QString::number(p);
        }
        const Outcome oneShot = run(setup + QStringList{"--seed", "11", "--valid", valid.join(u','), "--format", "csv",
                                                        "--addresses", addresses.join(u',')});
        QCOMPARE(oneShot.status, 0);
        const Outcome key = run({"run", file, "--trace", "-"});
        QCOMPARE(key.status, 0);
        QCOMPARE(key.out, oneShot.out);
        const QString trace = dir.filePath("key.csv");
        QCOMPARE(run({"run", file, "--trace", trace}).status, 0);
        QFile keyFile(trace);
        QVERIFY(keyFile.open(QIODevice::ReadOnly));
        QCOMPARE(keyFile.readAll(), "\xEF\xBB\xBF" + oneShot.out.toUtf8().replace("\n", "\r\n"));
    }

    // Every refused file: its message, status 2 and no trace.
    void badTaskFiles_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("told");
        const QByteArray head = "{\"format\": \"vmsim-translation\", \"version\": 1, ";
        const QByteArray params = "\"parameters\": {\"vaBits\": 8, \"pageBits\": 4, \"paBits\": 6";
        const QByteArray refs = "\"references\": [\"r 0x10\"]}";
        const auto file = [&](const QByteArray& extra, const QByteArray& references = {}) {
            return head + params + extra + "}, " + (references.isEmpty() ? refs : references);
        };
        QTest::newRow("not JSON") << QByteArray("{\"format\": ") << "не JSON";
        QTest::newRow("a task file") << QByteArray("{\"format\": \"vmsim-task\"}") << "вместо «vmsim-translation»";
        QTest::newRow("newer version") << QByteArray(head).replace("1, ", "2, ") + params + "}, " + refs << "версии 2";
        QTest::newRow("name twice") << file(", \"pageBits\": 5") << "«parameters.pageBits» задано дважды";
        QTest::newRow("unknown field") << file(", \"pagebits\": 5") << "лишнее поле «pagebits»";
        QTest::newRow("page bits = va bits") << QByteArray(file("")).replace("\"pageBits\": 4", "\"pageBits\": 8") << "«parameters.pageBits» < «parameters.vaBits»";
        QTest::newRow("a fraction") << file(", \"levels\": 1.5") << "«parameters.levels»: ожидается целое число";
        QTest::newRow("top bits with one level") << file(", \"topBits\": 2") << "«parameters.topBits» бывает только";
        QTest::newRow("map frame out of range") << file(", \"map\": [[1, 4]]") << "«parameters.map»";
        QTest::newRow("map page twice") << file(", \"map\": [[1, 0], [1, 1]]") << "страница 1 указана дважды";
        QTest::newRow("valid descending") << file(", \"valid\": [[3, 1]]") << "начало больше конца";
        QTest::newRow("unknown strategy") << file(", \"strategy\": \"LRU\"") << "неизвестная стратегия «LRU»";
        QTest::newRow("tlb ways") << file(", \"tlb\": {\"entries\": 6, \"ways\": 4}") << "«parameters.tlb.ways» 4";
        QTest::newRow("negative time") << file(", \"times\": {\"mem\": -1}") << "«parameters.times.mem»";
        QTest::newRow("no references") << file("", "\"references\": []}") << "нет ни одного обращения";
        QTest::newRow("reference in capitals") << file("", "\"references\": [\"R 0x10\"]}") << "обращение №1";
        QTest::newRow("reference beyond the space") << file("", "\"references\": [\"r 0x10\", \"w 0x100\"]}")
                                                    << "обращение №2: адрес 0x100 вне";
    }
    void badTaskFiles()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, told);
        QTemporaryDir dir;
        QFile file(dir.filePath("bad.vmtrans"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text);
        file.close();
        const QString trace = dir.filePath("key.csv");
        const Outcome outcome = run({"run", file.fileName(), "--trace", trace});
        QCOMPARE(outcome.status, 2);
        QCOMPARE(outcome.out, QString());
        QVERIFY2(outcome.err.contains(told) && outcome.err.count(u'\n') == 1, qPrintable(outcome.err));
        QVERIFY(!QFile::exists(trace));
    }

    // Edits of a good file, byte by byte at random places: each is refused
    // with one line or read to a task that writes and reads back as itself.
    void mutatedTaskFiles()
    {
        const QByteArray good = run(split("new --va-bits 9 --page-bits 4 --pa-bits 7 --levels 2 --top-bits 2 --tlb 4 "
                                          "--tlb-ways 2 --valid-percent 70 --map 1:3 --count 12 --seed 3 -o -"))
                                    .out.toUtf8();
        QVERIFY(ParseTranslationTask(good).ok);
        std::mt19937 random(2028);
        const char alphabet[] = "0123456789,:[]{}\" -.aefrwx";
        int accepted = 0;
        for (int round = 0; round < 3000; ++round) {
            QByteArray text = good;
            for (int edits = 1 + int(random() % 3); edits > 0; --edits) {
                const qsizetype at = qsizetype(random() % std::uint32_t(text.size()));
                switch (random() % 3) {
                case 0:
                    text[at] = alphabet[random() % (sizeof alphabet - 1)];
                    break;
                case 1:
                    text.remove(at, 1 + qsizetype(random() % 4));
                    break;
                default:
                    text.insert(at, alphabet[random() % (sizeof alphabet - 1)]);
                }
            }
            const TranslationTaskParseResult parsed = ParseTranslationTask(text);
            if (!parsed.ok) {
                QVERIFY(!parsed.error.isEmpty() && !parsed.error.contains(u'\n'));
                continue;
            }
            ++accepted;
            const QByteArray written = WriteTranslationTask(parsed.task);
            const TranslationTaskParseResult again = ParseTranslationTask(written);
            QVERIFY2(again.ok, qPrintable(again.error));
            QCOMPARE(WriteTranslationTask(again.task), written);
        }
        QVERIFY(accepted > 0);
    }

    void badArguments_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("told"); // a part of the line
        const QStringList bits = split("--va-bits 14 --page-bits 12 --pa-bits 15");
        const QStringList a = QStringList{"--addresses", "0x10"};
        const QStringList both = bits + a;
        QTest::newRow("no va-bits") << split("--page-bits 12 --pa-bits 15") + a << "не задан --va-bits";
        QTest::newRow("no addresses") << bits << "ровно одним из --addresses и --addresses-file";
        QTest::newRow("both inputs") << both + QStringList{"--addresses-file", "x"} << "ровно одним";
        QTest::newRow("unknown option") << both + QStringList{"--levls", "2"} << "неизвестный параметр «--levls»";
        QTest::newRow("option twice") << both + split("--tlb 4 --tlb 8") << "параметр --tlb задан больше одного раза";
        QTest::newRow("missing value") << bits + QStringList{"--addresses"} << "нет значения";
        QTest::newRow("value taken by an option") << bits + split("--addresses --format csv") << "у параметра --addresses нет значения";
        QTest::newRow("extra argument") << both + QStringList{"extra"} << "лишний аргумент «extra»";
        QTest::newRow("page bits 3") << split("--va-bits 14 --page-bits 3 --pa-bits 15") + a << "--page-bits «3»";
        QTest::newRow("page bits = va bits") << split("--va-bits 12 --page-bits 12 --pa-bits 15") + a << "--page-bits < --va-bits";
        QTest::newRow("va bits 33") << split("--va-bits 33 --page-bits 12 --pa-bits 15") + a << "--va-bits «33»";
        QTest::newRow("21-bit page number") << split("--va-bits 32 --page-bits 11 --pa-bits 15") + a << "21 разрядов";
        QTest::newRow("pa bits = page bits") << split("--va-bits 14 --page-bits 12 --pa-bits 12") + a << "--pa-bits 12";
        QTest::newRow("levels 3") << both + split("--levels 3") << "--levels «3»";
        QTest::newRow("two levels without top bits") << both + split("--levels 2") << "нужен --top-bits";
        QTest::newRow("top bits with one level") << both + split("--top-bits 1") << "--top-bits задаётся только вместе с --levels 2";
        QTest::newRow("top bits = page number bits") << both + split("--levels 2 --top-bits 2") << "0 < --top-bits < 2";
        QTest::newRow("valid beyond the pages") << both + split("--valid 0-4") << "страница 4 вне";
        QTest::newRow("valid descending") << both + split("--valid 3-1") << "начало больше конца";
        QTest::newRow("valid malformed") << both + split("--valid 1,,2") << "--valid «1,,2»";
        QTest::newRow("map malformed") << both + split("--map 3-6") << "--map «3-6»";
        QTest::newRow("map page out of range") << both + split("--map 4:1") << "страница 4 вне";
        QTest::newRow("map frame out of range") << both + split("--map 3:8") << "кадр 8 вне";
        QTest::newRow("map frame beyond --frames") << both + split("--frames 4 --map 3:5") << "кадр 5 вне";
        QTest::newRow("map page twice") << both + split("--map 3:1,3:2") << "страница 3 указана дважды";
        QTest::newRow("map frame twice") << both + split("--map 1:1,3:1") << "кадр 1 указан дважды";
        QTest::newRow("map invalid page") << both + split("--valid 0-2 --map 3:1") << "не входит в допустимые";
        QTest::newRow("frames 0") << both + split("--frames 0") << "--frames «0»";
        QTest::newRow("frames beyond memory") << both + split("--frames 9") << "кадров в физической памяти 8";
        QTest::newRow("unknown strategy") << both + split("--strategy xyz") << "неизвестная стратегия «xyz»; допустимы: lru";
        QTest::newRow("nru period 0") << both + split("--nru-period 0") << "--nru-period «0»";
        QTest::newRow("seed negative") << both + split("--seed -1") << "--seed «-1»";
        QTest::newRow("tlb 0") << both + split("--tlb 0") << "--tlb «0»";
        QTest::newRow("tlb 1025") << both + split("--tlb 1025") << "--tlb «1025»";
        QTest::newRow("ways without tlb") << both + split("--tlb-ways 2") << "--tlb-ways задаётся только вместе с --tlb";
        QTest::newRow("ways not dividing") << both + split("--tlb 6 --tlb-ways 4") << "--tlb-ways 4";
        QTest::newRow("sets not a power of two") << both + split("--tlb 6 --tlb-ways 2") << "степенью двойки";
        QTest::newRow("unknown tlb policy") << both + split("--tlb 4 --tlb-policy opt") << "политика TLB «opt»";
        QTest::newRow("times unknown key") << both + split("--times cpu=1") << "«cpu=1»";
        QTest::newRow("times negative") << both + split("--times mem=-5") << "«mem=-5»";
        QTest::newRow("times exponent") << both + split("--times mem=1e3") << "«mem=1e3»";
        QTest::newRow("times twice") << both + split("--times mem=1,mem=2") << "mem задано дважды";
        QTest::newRow("unknown format") << both + split("--format xml") << "неизвестный формат «xml»";
        QTest::newRow("input without a file") << both + split("--input lackey") << "--input задаётся только вместе с --addresses-file";
        QTest::newRow("no file") << bits + split("--addresses-file /nonexistent/a.txt") << "не удалось прочитать файл адресов";
        QTest::newRow("address 2^A") << bits + QStringList{"--addresses", "0x10, 0x4000"}
                                     << "обращение №2: адрес «0x4000» вне виртуального пространства (адреса от 0 до 0x3fff) (позиция 7)";
        QTest::newRow("address beyond 64 bits") << bits + QStringList{"--addresses", "99999999999999999999999"} << "вне виртуального";
        QTest::newRow("not an address") << bits + QStringList{"--addresses", "r 0x10, x12"} << "обращение №2 «x12»";
        QTest::newRow("letter without address") << bits + QStringList{"--addresses", "0x1 w"} << "обращение №2 «w»";
        QTest::newRow("hex prefix alone") << bits + QStringList{"--addresses", "0x"} << "«0x»";
        QTest::newRow("binary digit 2") << bits + QStringList{"--addresses", "0b102"} << "«0b102»";
        QTest::newRow("no address") << bits + QStringList{"--addresses", " , "} << "нет ни одного адреса";
        QTest::newRow("new without count") << QStringList{"new"} + bits + split("--seed 1 -o -") << "не задан --count";
        QTest::newRow("new without seed") << QStringList{"new"} + bits + split("--count 3 -o -") << "не задан --seed";
        QTest::newRow("new without output") << QStringList{"new"} + bits + split("--count 3 --seed 1") << "нужен -o";
        QTest::newRow("new with addresses") << QStringList{"new"} + bits + split("--count 3 --seed 1 -o - --addresses 1")
                                            << "неизвестный параметр «--addresses»";
        QTest::newRow("new writes 101") << QStringList{"new"} + bits + split("--count 3 --seed 1 --writes 101 -o -") << "--writes «101»";
        QTest::newRow("new count 0") << QStringList{"new"} + bits + split("--count 0 --seed 1 -o -") << "--count «0»";
        QTest::newRow("new valid with its percent") << QStringList{"new"} + bits + split("--count 3 --seed 1 --valid 0 --valid-percent 50 -o -")
                                                    << "--valid-percent не задаётся вместе с --valid";
        QTest::newRow("run without file") << split("run --trace -") << "не задан файл задания";
        QTest::newRow("run without trace") << split("run x.vmtrans") << "не задан файл трассы";
        QTest::newRow("run two files") << split("run a b --trace -") << "лишний аргумент «b»";
        QTest::newRow("run no such file") << split("run /nonexistent/x.vmtrans --trace -") << "не удалось прочитать файл задания";
        QTest::newRow("control character quoted") << bits + QStringList{"--addresses", "0x1\x1b"} << "\\u001B";
    }
    void badArguments()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, told);
        const Outcome outcome = run(arguments);
        QCOMPARE(outcome.status, 2);
        QCOMPARE(outcome.out, QString());
        QVERIFY2(outcome.err.startsWith(QStringLiteral("vmsim translate: ")) && outcome.err.count(u'\n') == 1
                     && outcome.err.endsWith(u'\n'),
                 qPrintable(outcome.err));
        QVERIFY2(outcome.err.contains(told), qPrintable(outcome.err));
    }

    void help()
    {
        const Outcome outcome = run({"--help"});
        QCOMPARE(outcome.status, 0);
        QVERIFY(outcome.out.contains(QStringLiteral("EAT = t + (1 − h)·L·ma + (1 − p)·ma + p·((1 − d)·s + d·S)")));
        QVERIFY(outcome.out.contains(QStringLiteral("lru, lfu, fifo, opt, clock, aging, rnd, mru, nru")));
    }
};

QTEST_GUILESS_MAIN(TestTranslate)
#include "tst_translate.moc"
