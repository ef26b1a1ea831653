// Tasks from a seed and their runs against the window itself: the listing
// GenerateTask draws is the one the dialog generates after SeedRandom of the
// same seed, the generator gives its frozen numbers, and the trace of a task
// run is, byte for byte, the trace of the same task opened in the window,
// loaded and run for as many commands under the same strategy; and the
// listing generator both draw from asks for its numbers in a fixed order.
#include "analysis/RunTrace.h"
#include "analysis/SeededListing.h"
#include "analysis/TaskRun.h"
#include "features/ClockStrategy.h"
#include "platform/RadioGroup.h"
#include "model/Random.h"
#include "ui/Unit1.h"
#include "support/FeaturesTestSupport.h"
#include "support/MessageCatcher.h"
#include "support/Parameters.h"

#include <QtTest>

#include <optional>
#include <vector>

namespace {

// The five numbers in the order of the dialog's edits.
struct Numbers {
    // Same order as the arguments of GenerateTask, parameterTexts and the data tables' lists,
    // which are copied in by position. ShowProgram takes another order, so a Numbers can't be
    // passed on to it as it stands.
    int pages, jumps, accesses, frames, kb;
};

Task generate(const Numbers& n, const QString& strategy, std::uint64_t seed)
{
    return GenerateTask(n.pages, n.jumps, n.accesses, n.frames, n.kb, StrategyFromKey(strategy).value(), seed);
}

QString describe(const ProgramRow& row)
{
    return QString("%1:%2 kind %3 ref %4:%5")
        .arg(row.page)
        .arg(row.offset)
        .arg(static_cast<int>(row.kind))
        .arg(row.refPage)
        .arg(row.refOffset);
}

// One sentence per recorded step, in step order, so two records of different length differ too.
QStringList explanations(const RunRecorder& record)
{
    QStringList sentences;
    for (const StepRecord& step : record.steps())
        sentences << ExplainStep(step.summary);
    return sentences;
}

// Splits at the line feed only: a piece keeps its carriage return, and a final line end leaves an
// empty last piece. Nothing but the separators is lost.
QList<QByteArray> lines(const QByteArray& csv)
{
    return csv.split('\n');
}

} // namespace

class TestTaskRun : public QObject {
    Q_OBJECT
private:
    std::optional<MessageCatcher> m_catcher; // the messages of the test function

private slots:
    // The end-of-file box of a run that gets there.
    void init()
    {
        m_catcher.emplace();
    }
    void cleanup()
    {
        m_catcher.reset();
        ReleaseRandomSeed();
    }

    void frozenGenerator_data()
    {
        QTest::addColumn<quint64>("seed");
        QTest::addColumn<QList<quint64>>("first");
        // Worked out from the published algorithms on their own; a change of
        // the generator changes every task made from a seed.
        QTest::newRow("0") << quint64(0)
                           << QList<quint64>{0x99ec5f36cb75f2b4ULL, 0xbf6e1f784956452aULL, 0x1a5f849d4933e6e0ULL};
        QTest::newRow("1") << quint64(1)
                           << QList<quint64>{0xb3f2af6d0fc710c5ULL, 0x853b559647364ceaULL, 0x92f89756082a4514ULL};
        QTest::newRow("2^63-1") << quint64(9223372036854775807ULL)
                                << QList<quint64>{0x0e1c2b4b82e8c0c5ULL, 0x19167a27a6e0d81bULL, 0x7b5f1a55d35896bdULL};
    }
    void frozenGenerator()
    {
        QFETCH(quint64, seed);
        QFETCH(QList<quint64>, first);
        // A new generator for each seed: every next() moves the state on, so the expected values
        // have to be read in their order from the first draw.
        TaskRandom random(seed);
        for (const quint64 expected : first)
            QCOMPARE(quint64(random.next()), expected);
    }

    void frozenListing_data()
    {
        QTest::addColumn<QList<int>>("numbers");
        QTest::addColumn<quint64>("seed");
        QTest::addColumn<QStringList>("rows"); // every row that is not a simple command
        QTest::newRow("4 pages of 1 KB, seed 7") << QList<int>{4, 3, 3, 2, 1} << quint64(7)
                                                 << QStringList{"2 jump 0:700", "25 jump 0:700", "35 data 3", "39 data 0"};
        QTest::newRow("6 pages of 2 KB, seed 2024")
            << QList<int>{6, 4, 5, 3, 2} << quint64(2024)
            << QStringList{"12 data 4",   "38 jump 4:500", "42 data 0", "64 data 5", "73 jump 1:1700",
                           "77 jump 5:600", "86 jump 3:800", "94 data 5", "119 data 5"};
    }
    void frozenListing()
    {
        QFETCH(QList<int>, numbers);
        QFETCH(quint64, seed);
        QFETCH(QStringList, rows);
        const Task task = generate({numbers[0], numbers[1], numbers[2], numbers[3], numbers[4]}, "lru", seed);
        QStringList drawn;
        for (std::size_t i = 0; i < task.listing.size(); ++i) {
            const ProgramRow& r = task.listing[i];
            if (r.kind == ProgramRow::Kind::Data)
                drawn << QString("%1 data %2").arg(i + 1).arg(r.refPage);
            else if (r.kind == ProgramRow::Kind::Jump)
                drawn << QString("%1 jump %2:%3").arg(i + 1).arg(r.refPage).arg(r.refOffset);
        }
        QCOMPARE(drawn, rows);
    }

    void drawOrder()
    {
        // Two pages of ten instructions, two accesses and two jumps, from a
        // scripted generator: the entries draw instructions 5, 12, 5 (lost:
        // 5 is taken) and 3; then row 3's jump its page and instruction,
        // row 5's and row 12's accesses their pages.
        const ListingShape shape{2, 2, 2, 20, 10};
        const std::vector<int> answers{5, 12, 5, 3, 1, 8, 0, 1};
        std::vector<int> asked;
        const std::vector<ProgramRow> listing = DrawListing(shape, [&](int n) {
            asked.push_back(n);
            return answers.at(asked.size() - 1);
        });
        QCOMPARE(asked, (std::vector<int>{20, 20, 20, 20, 2, 9, 2, 2}));

        std::vector<ProgramRow> expected(20);
        for (int j = 0; j < 20; ++j) {
            expected[std::size_t(j)].page = j / 10;
            expected[std::size_t(j)].offset = j % 10 * 100;
        }
        expected[3].kind = ProgramRow::Kind::Jump;
        expected[3].refPage = 1;
        expected[3].refOffset = 800;
        expected[5].kind = ProgramRow::Kind::Data;
        expected[5].refPage = 0;
        expected[12].kind = ProgramRow::Kind::Data;
        expected[12].refPage = 1;
        QVERIFY(listing == expected);
    }

    void generatorAsTheWindow_data()
    {
        QTest::addColumn<QList<int>>("numbers"); // pages, jumps, accesses, frames, KB
        QTest::addColumn<quint64>("seed");
        QTest::newRow("the smallest") << QList<int>{2, 1, 1, 1, 1} << quint64(1);
        QTest::newRow("a classroom size") << QList<int>{12, 40, 40, 4, 1} << quint64(21);
        QTest::newRow("every instruction drawn many times") << QList<int>{2, 65535, 65535, 1, 1} << quint64(5);
        QTest::newRow("pages of 65 KB") << QList<int>{100, 300, 200, 9, 65} << quint64(9223372036854775807ULL);
        QTest::newRow("the largest listing") << QList<int>{6553, 65535, 65535, 6552, 1} << quint64(0);
    }
    void generatorAsTheWindow()
    {
        QFETCH(QList<int>, numbers);
        QFETCH(quint64, seed);
        const Numbers n{numbers[0], numbers[1], numbers[2], numbers[3], numbers[4]};
        const Task task = generate(n, "lru", seed);
        QCOMPARE(ValidateTask(task), QString());

        TVMSimulator w;
        SeedRandom(seed);
        runParameterCommand(w, parameterTexts(n.pages, n.jumps, n.accesses, n.frames, n.kb));
        const std::vector<ProgramRow> shown = w.ProgramListing();
        const std::vector<ProgramRow> expected = task.listing;
        QCOMPARE(shown.size(), expected.size());
        for (std::size_t i = 0; i < shown.size(); ++i)
            QVERIFY2(shown[i] == expected[i], qPrintable(QString("row %1: the window %2, the task %3")
                                                             .arg(i + 1)
                                                             .arg(describe(shown[i]), describe(expected[i]))));
    }

    void sameTraceAsTheWindow_data()
    {
        QTest::addColumn<QString>("strategy"); // the run's; empty: the task's own
        QTest::addColumn<QString>("taskStrategy");
        QTest::addColumn<QList<int>>("numbers"); // pages, jumps, accesses, frames, KB
        QTest::addColumn<quint64>("seed");       // of the listing and of RND
        QTest::addColumn<int>("commands");
        QTest::addColumn<bool>("straight"); // the jumps made simple: the flow reaches the end of the file
        for (const StrategyId id : StrategiesIn(StrategyPlace::TaskFile)) {
            const QString s = StrategyKey(id);
            const QByteArray k = s.toLatin1();
            QTest::addRow("%s, 2 frames, many faults", k.constData())
                << s << "lru" << QList<int>{6, 12, 30, 2, 1} << quint64(18) << 400 << false;
            QTest::addRow("%s, 7 frames of 2 KB pages", k.constData())
                << s << "lru" << QList<int>{20, 30, 80, 7, 2} << quint64(9) << 600 << false;
            QTest::addRow("%s, 30 frames, LFU's ties", k.constData())
                << s << "lru" << QList<int>{40, 10, 300, 30, 1} << quint64(15) << 500 << false;
            QTest::addRow("%s, to the end of the file", k.constData())
                << s << "lru" << QList<int>{9, 5, 40, 3, 1} << quint64(29) << 1000 << true;
        }
        QTest::newRow("rnd, another seed") << "rnd" << "lru" << QList<int>{6, 12, 30, 2, 1} << quint64(14) << 400 << false;
        QTest::newRow("the task's own strategy") << "" << "fifo" << QList<int>{8, 10, 30, 3, 1} << quint64(12) << 300 << false;
        QTest::newRow("the Load alone") << "lfu" << "lru" << QList<int>{8, 10, 30, 3, 1} << quint64(12) << 0 << false;
    }
    void sameTraceAsTheWindow()
    {
        QFETCH(QString, strategy);
        QFETCH(QString, taskStrategy);
        QFETCH(QList<int>, numbers);
        QFETCH(quint64, seed);
        QFETCH(int, commands);
        QFETCH(bool, straight);
        const Numbers n{numbers[0], numbers[1], numbers[2], numbers[3], numbers[4]};
        Task task = generate(n, taskStrategy, seed);
        if (straight) {
            for (ProgramRow& row : task.listing) {
                if (row.kind == ProgramRow::Kind::Jump)
                    row = ProgramRow{row.page, row.offset, ProgramRow::Kind::Simple, 0, 0};
            }
        }
        TaskRunSetup setup;
        setup.strategy = StrategyFromKey(strategy); // none for an empty key: the task's own
        setup.commands = commands;
        setup.seed = seed;
        RunRecorder record;
        const TaskRunResult result = RunTask(task, setup, record);
        QVERIFY2(result.ok, qPrintable(result.error));
        // Each row is either a run cut at its commands or one that meets the end.
        QCOMPARE(result.endOfFile, straight);
        const QByteArray expected = TaskTraceCsv(task, setup);

        TVMSimulator w;
        SimulatorFeatures& f = attachFeatures(w);
        w.ShowProgram({n.pages, n.jumps, n.kb, n.frames, n.accesses}, task.listing);
        f.Clock->chooseStrategy(setup.strategy.value_or(task.strategy));
        SeedRandom(seed);
        w.LoadClick();
        bool ended = false;
        connect(&w, &TVMSimulator::commandFinished, &w, [&ended](bool endOfFile) { ended = endOfFile; });
        int given = 0;
        while (given < commands && !ended) {
            w.RunClick();
            ++given;
        }
        QCOMPARE(given, result.commands);
        QCOMPARE(ended, result.endOfFile);

        const std::vector<ProgramRow> shown = w.ProgramListing();
        const auto commandOf = [&shown](int row) {
            switch (shown.at(static_cast<std::size_t>(row - 1)).kind) {
            case ProgramRow::Kind::Data: return QStringLiteral("data");
            case ProgramRow::Kind::Jump: return QStringLiteral("jump");
            case ProgramRow::Kind::Simple: break;
            }
            return QStringLiteral("simple");
        };
        const QByteArray window = WriteTraceCsv(TraceOf(f.recorder(), commandOf));
        // Line by line, so that a difference names its line.
        QCOMPARE(lines(window), lines(expected));
        QCOMPARE(window, expected);
        // The record behind it too: the figures that decided each victim,
        // as the sentence of every step tells them.
        QCOMPARE(explanations(record), explanations(f.recorder()));
        // A run that never faulted would check no victim.
        if (commands > 0)
            QVERIFY(record.faults() > 0);
    }

    void refused_data()
    {
        QTest::addColumn<QString>("strategy");
        QTest::addColumn<bool>("validTask");
        QTest::addColumn<QString>("told");
        QTest::newRow("an unknown strategy") << "opt" << true << "неизвестная стратегия «opt»";
        QTest::newRow("a task ValidateTask refuses") << "lru" << false << "строк в листинге";
    }
    void refused()
    {
        QFETCH(QString, strategy);
        QFETCH(bool, validTask);
        QFETCH(QString, told);
        Task task = generate({8, 10, 30, 3, 1}, "lru", 8);
        if (!validTask)
            task.listing.pop_back();
        RunRecorder record;
        record.runLoaded(3);
        TaskRunSetup setup;
        setup.strategy = StrategyFromKey(strategy); // none for an empty key: the task's own
        const TaskRunResult result = RunTask(task, setup, record);
        QVERIFY(!result.ok);
        QVERIFY2(result.error.contains(told), qPrintable(result.error));
        QVERIFY(!record.active());
        QString error;
        QVERIFY(TaskTraceCsv(task, setup, &error).isEmpty());
        QCOMPARE(error, result.error);
    }
};

QTEST_MAIN(TestTaskRun)
#include "tst_taskrun.moc"
