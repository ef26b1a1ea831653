// The reader of reference strings (page numbers, addresses, lackey traces):
// a table of good and bad inputs with what they give or the message naming
// the place; its progress and its cancel; and the textbook table of a string against the stepwise memory,
// its frames after any step and its CSV.
#include "analysis/ReferenceInput.h"
#include "analysis/ReferenceTable.h"
#include "analysis/StepwiseMemory.h"

#include <QtTest>
#include <random>

// Feeds byte strings to ReadReferences and holds the result to exact text: a good input is
// flattened by described() and compared as one string, a bad one must give its whole error
// message. The progress tests record each report in a callback and check the order, the gaps and
// what a stop leaves behind. The table tests run one string through BuildReferenceTable and
// compare each step with a StepwiseMemory fed the same references, strategy and seed. The
// metatypes let the enums be columns of the data tables.
Q_DECLARE_METATYPE(ReferenceFormat)
Q_DECLARE_METATYPE(StrategyId)
Q_DECLARE_METATYPE(ReplayStart)

namespace {

using Refs = std::vector<PageNumber>;

// Fields not set here keep their defaults, so a test that needs a page size, a page count or a
// callback sets it on the returned object before reading.
ReferenceReadOptions options(ReferenceFormat format, bool byPosition = false)
{
    ReferenceReadOptions o;
    o.format = format;
    // This name opens each error message, which is why the expected texts begin with "f:" or
    // "--refs:". With byPosition the place is a single position instead of a line and a column.
    o.where = byPosition ? QStringLiteral("--refs") : QStringLiteral("f");
    o.byPosition = byPosition;
    return o;
}

// The references as "page" or "page:w" (a write), the original pages as
// labels: "0 1:w 0 | 0x7 0x1".
QString described(const ReferenceInput& input)
{
    // The size check on writes lets an input whose write marks are fewer than its references, or
    // absent, print as plain reads instead of reading past the end.
    QStringList refs;
    for (std::size_t i = 0; i < input.references.size(); ++i)
        refs << QString::number(input.references[i]) + (i < input.writes.size() && input.writes[i] ? ":w" : "");
    // Labels stand in the order of the compact numbers, so "0 1 | 0x1 0x7" says that page 1 of the
    // references is 0x7 of the input. Without original pages the bar is left out too, as in the
    // rows for page numbers.
    QStringList pages;
    for (int p = 0; p < int(input.originalPages.size()); ++p)
        pages << input.pageLabel(PageNumber(p));
    return refs.join(u' ') + (pages.isEmpty() ? QString() : " | " + pages.join(u' '));
}

} // namespace

// Qt Test runs each private slot as a test, and one with a partner named with _data once for each
// row of it.
class TestReferenceInput : public QObject {
    Q_OBJECT
private slots:
    void goodInput_data()
    {
        // The values of each row below must follow the columns in this order and with these exact
        // types, and goodInput() fetches them by these names.
        QTest::addColumn<ReferenceFormat>("format");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("pageSize"); // empty: 4096
        QTest::addColumn<bool>("dataOnly");
        QTest::addColumn<QString>("expected");
        const auto pages = ReferenceFormat::Pages;
        const auto addresses = ReferenceFormat::Addresses;
        const auto lackey = ReferenceFormat::Lackey;
        // A run of blanks, commas and line ends separates just once: " ,", "\r\n\n" and the
        // leading blank give no empty reference.
        QTest::newRow("pages, blanks and commas") << pages << QByteArray(" 7,0 ,1\t2\r\n\n3") << "" << false << "7 0 1 2 3";
        // The literals are split because a hex escape takes in all hex digits after it: "\xBF1"
        // would be one escape and not a byte followed by the digit 1. The separators here are the
        // no-break space and the line separator in UTF-8.
        QTest::newRow("pages, a byte order mark, Unicode blanks")
            << pages << QByteArray("\xEF\xBB\xBF" "1\xC2\xA0" "2\xE2\x80\xA8" "3") << "" << false << "1 2 3";
        // Leading zeros do not make a number octal, and 65535 is still accepted; badInput_data()
        // has 65536 refused.
        QTest::newRow("pages, leading zeros, the largest") << pages << QByteArray("007 65535") << "" << false << "7 65535";
        // Pages get compact numbers in order of first use: 4096 / 4096 = 1 becomes 0, 0x7FFF is in
        // page 7 and becomes 1, 0X1000 and 8191 are in page 1 again, 12288 is in page 3 and
        // becomes 2.
        QTest::newRow("addresses: decimal, hex, blanks, blank lines")
            << addresses << QByteArray("4096\n  0x7FFF  \r\n\n0X1000\n8191\n12288") << "" << false << "0 1 0 0 2 | 0x1 0x7 0x3";
        // Both lines spell 2^64 - 1, so they share one page, 2^52 - 1. The value must stay
        // unsigned for its whole way through the reader.
        QTest::newRow("addresses, 64-bit") << addresses << QByteArray("0xFFFFFFFFFFFFFFFF\n18446744073709551615") << "" << false
                                           << "0 0 | 0xfffffffffffff";
        // With a page of one byte the page is the address itself, so neighbours 5 and 6 are
        // different pages.
        QTest::newRow("addresses, 1-byte pages") << addresses << QByteArray("5\n6\n5") << "1" << false << "0 1 0 | 0x5 0x6";
        // A modify (M) gives one reference marked as a write, not a read and then a write. Lines
        // that begin with "==" give nothing.
        QTest::newRow("lackey: each kind, the messages skipped")
            << lackey << QByteArray("==123== Lackey, a tool\nI  04000000,3\n L 04001000,8\n S 05000000,4\n M 04001010,4\n==123== end\n")
            << "" << false << "0 1 2:w 1:w | 0x4000 0x4001 0x5000";
        // Four bytes from 0x4000ffe end at 0x4001001, so the store touches two pages and both are
        // writes. The load takes just the last byte of page 0x4001 and must not spill into the
        // next page.
        QTest::newRow("lackey: an access across a page boundary, both pages in order")
            << lackey << QByteArray(" S 04000ffe,4\n L 04001fff,1\n") << "" << false << "0:w 1:w 1 | 0x4000 0x4001";
        // Bytes 14 to 33 lie in pages 0 (0 to 15), 1 (16 to 31) and 2 (32 to 47): the pages
        // between the first and the last are referenced too.
        QTest::newRow("lackey: across two 16-byte pages and into a third")
            << lackey << QByteArray(" L 0000000e,20\n") << "16" << false << "0 1 2 | 0x0 0x1 0x2";
        // Skipped instruction fetches must not take a compact number either: 0x4000 comes first in
        // the trace as a fetch, yet it is numbered 1, after the load from 0x4001.
        QTest::newRow("lackey: data only") << lackey << QByteArray("I  04000000,3\n L 04001000,8\nI  04000004,2\n M 04000000,8\n")
                                           << "" << true << "0 1:w | 0x4001 0x4000";
        // Trace addresses are hexadecimal without a prefix, so "0a" is 10 and falls in page 0.
        QTest::newRow("lackey: CRLF, tabs, blank lines") << lackey << QByteArray("I\t04000000,3\r\n\r\n L  0a,2 \r\n") << ""
                                                         << false << "0 1 | 0x4000 0x0";
    }
    void goodInput()
    {
        QFETCH(ReferenceFormat, format);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, pageSize);
        QFETCH(bool, dataOnly);
        ReferenceReadOptions o = options(format);
        // An empty column leaves the page size at its default, so most rows also test that
        // default.
        if (!pageSize.isEmpty())
            o.pageSize = pageSize.toULongLong();
        o.dataOnly = dataOnly;
        const ReferenceReadResult read = ReadReferences(bytes, o);
        // Checked before the comparison so that a refused input shows its own message and not just
        // an empty description.
        QVERIFY2(read.ok, qPrintable(read.error));
        QTEST(described(read.input), "expected");
    }

    // The messages are compared whole, so a change of wording, of the reference's ordinal or of
    // the place breaks a row. Places count from 1.
    void badInput_data()
    {
        QTest::addColumn<ReferenceFormat>("format");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("byPosition");
        QTest::addColumn<int>("pageCount"); // 0: no --pages
        QTest::addColumn<QString>("message");
        const auto pages = ReferenceFormat::Pages;
        const auto addresses = ReferenceFormat::Addresses;
        const auto lackey = ReferenceFormat::Lackey;
        // With no reference there is no place to name, so the message ends without one, here and
        // when the input holds only separators.
        QTest::newRow("empty") << pages << QByteArray() << false << 0 << "f: нет ни одного обращения";
        QTest::newRow("blanks alone") << pages << QByteArray(" ,\n\xC2\xA0") << true << 0 << "--refs: нет ни одного обращения";
        // The place is where the bad word starts (position 5), not its first bad character, the x
        // at 6.
        QTest::newRow("a letter, its position")
            << pages << QByteArray("7 0 1x 2") << true << 0 << "--refs: обращение №3 «1x» — не номер страницы (позиция 5)";
        QTest::newRow("a letter, its line and column")
            << pages << QByteArray("7 0\n1 x 2") << false << 0 << "f: обращение №4 «x» — не номер страницы (строка 2, столбец 3)";
        // The byte order mark takes no column and the two-byte blank takes one, so the letter is
        // in column 3; counted in bytes it would be 7.
        QTest::newRow("the column in characters")
            << pages << QByteArray("\xEF\xBB\xBF" "1\xC2\xA0\xC3\xA9") << false << 0
            << "f: обращение №2 «\xC3\xA9» — не номер страницы (строка 1, столбец 3)";
        QTest::newRow("an escape, quoted") << pages << QByteArray("1 \x1B[2J") << true << 0
                                           << "--refs: обращение №2 «\\u001B[2J» — не номер страницы (позиция 3)";
        // A page count of 5 allows 0 to 4, so the count itself is the first number refused.
        QTest::newRow("a page beyond --pages") << pages << QByteArray("0 5") << true << 5
                                               << "--refs: обращение №2 к странице 5, а страниц 5 (--pages): номера от 0 до 4 (позиция 3)";
        // Without a page count the limit is that of the page number type, and the message does not
        // mention --pages.
        QTest::newRow("a page beyond 16 bits") << pages << QByteArray("65536") << false << 0
                                               << "f: обращение №1 к странице 65536, а номера страниц — от 0 до 65535 (строка 1, столбец 1)";
        // For an address the place is the character where reading fails, the a in column 5, unlike
        // page numbers, whose place is the start of the word.
        QTest::newRow("an address not a number") << addresses << QByteArray("0x10\n  12a\n") << false << 0
                                                 << "f: «12a» — не адрес: ожидается десятичное число или 0x и "
                                                    "шестнадцатеричные цифры (строка 2, столбец 5)";
        QTest::newRow("an address, 0x alone") << addresses << QByteArray("0x") << false << 0
                                              << "f: «0x» — не адрес: ожидается десятичное число или 0x и "
                                                 "шестнадцатеричные цифры (строка 1, столбец 2)";
        // An address line holds one address, so a blank inside it is an error and not a separator;
        // the place is that blank, and the whole line is quoted.
        QTest::newRow("two addresses on a line") << addresses << QByteArray("16 32") << true << 0
                                                 << "--refs: «16 32» — не адрес: ожидается десятичное число или 0x и "
                                                    "шестнадцатеричные цифры (позиция 3)";
        // This is 2^64, one more than the largest address. As the number is too big as a whole,
        // the place is its start.
        QTest::newRow("an address beyond 64 bits") << addresses << QByteArray("0x10000000000000000") << false << 0
                                                   << "f: адрес «0x10000000000000000» не помещается в 64 бита (строка 1, столбец 1)";
        QTest::newRow("lackey: an unknown kind") << lackey << QByteArray("I  0400,3\nX 0400,3") << false << 0
                                                 << "f: «X 0400,3» — не строка трассы lackey: ожидается I, L, S или M, адрес и "
                                                    "размер (« L 04222cac,8») (строка 2, столбец 1)";
        // The line has 7 characters, so column 8 is just past its end, where the comma was due.
        // The quoted text has lost its leading blank.
        QTest::newRow("lackey: no size") << lackey << QByteArray(" L 0400") << false << 0
                                         << "f: «L 0400» — не строка трассы lackey: ожидается I, L, S или M, адрес и "
                                            "размер (« L 04222cac,8») (строка 1, столбец 8)";
        // Column 10 is the blank right after the size, where the line should have ended, not the x
        // in column 11.
        QTest::newRow("lackey: more after the size") << lackey << QByteArray(" L 0400,8 x") << false << 0
                                                     << "f: «L 0400,8 x» — не строка трассы lackey: ожидается I, L, S или M, "
                                                        "адрес и размер (« L 04222cac,8») (строка 1, столбец 10)";
        QTest::newRow("lackey: a size of 0") << lackey << QByteArray(" S 0400,0") << false << 0
                                             << "f: размер доступа «0» вне диапазона от 1 до 4096 (строка 1, столбец 9)";
        // A size of 1 would end on the last 64-bit address; with 2 the end wraps past it. The
        // check must therefore not rely on a plain sum of address and size.
        QTest::newRow("lackey: past 64 bits") << lackey << QByteArray(" L ffffffffffffffff,2") << false << 0
                                              << "f: доступ по адресу «ffffffffffffffff» размером «2» выходит за 64 бита (строка 1, столбец 4)";
        // In a trace the page count limits how many different pages appear, not how large they
        // are: 0x1 and 0x2 become 0 and 1, and 0x3 is refused as the third.
        QTest::newRow("lackey: more pages than --pages") << lackey << QByteArray(" L 1000,1\n L 2000,1\n L 3000,1\n") << false << 2
                                                         << "f: в трассе больше 2 разных страниц (--pages): 3-я — страница 0x3 (строка 3, столбец 4)";
    }
    void badInput()
    {
        QFETCH(ReferenceFormat, format);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, byPosition);
        QFETCH(int, pageCount);
        ReferenceReadOptions o = options(format, byPosition);
        // A count of 0 leaves the option unset, which selects the messages without "(--pages)".
        if (pageCount > 0)
            o.pageCount = pageCount;
        const ReferenceReadResult read = ReadReferences(bytes, o);
        QVERIFY(!read.ok);
        QTEST(read.error, "message");
    }

    void traceBeyondTheLargestPageCount()
    {
        // The 65,537th distinct page of a trace is refused where it stands.
        QByteArray bytes;
        for (int p = 0; p <= 65536; ++p)
            bytes += QByteArray::number(qulonglong(p) * 4096) + '\n';
        const ReferenceReadResult read = ReadReferences(bytes, options(ReferenceFormat::Addresses));
        QVERIFY(!read.ok);
        QCOMPARE(read.error, QStringLiteral("f: в трассе больше 65536 разных страниц: 65537-я — страница 0x10000 (строка 65537, столбец 1)"));
        // Cuts off just the last line. The search starts at size - 2 to step over the final
        // newline: for "0\n4096\n" (7 bytes) it finds index 1 and chops 7 - 1 - 1 = 5 bytes,
        // leaving "0\n".
        bytes.chop(bytes.size() - bytes.lastIndexOf('\n', bytes.size() - 2) - 1);
        const ReferenceReadResult fits = ReadReferences(bytes, options(ReferenceFormat::Addresses));
        QVERIFY(fits.ok);
        // Exactly 65536 pages still fit, because they are numbered from 0 and the last one is
        // 65535.
        QCOMPARE(fits.input.pagesUsed(), 65536);
        QCOMPARE(fits.input.references.back(), PageNumber(65535));
    }

    // The progress: told at the start, at most a step apart and at the end,
    // rising, the references the same as without it; a false from it stops
    // the read wherever it is, cancelled and without a message.
    void progress_data()
    {
        QTest::addColumn<ReferenceFormat>("format");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<qint64>("stopAt"); // the first done at which it says stop; -1: never
        QByteArray pages, lackey;
        // The inputs must outlast the stops below: a trace line has 13 bytes, so the trace has
        // 780,000, and the page numbers well over 100,000. The remainders keep page numbers and
        // distinct pages under the limits, so that nothing else ends the read.
        for (int i = 0; i < 60000; ++i) {
            pages += QByteArray::number(i % 4099) + ' ';
            lackey += " L " + QByteArray::number(0x4000000 + qulonglong(i % 977) * 4096, 16) + ",8\n";
        }
        QTest::newRow("pages") << ReferenceFormat::Pages << pages << qint64(-1);
        QTest::newRow("lackey") << ReferenceFormat::Lackey << lackey << qint64(-1);
        QTest::newRow("a short input: the start and the end") << ReferenceFormat::Pages << QByteArray("7 0 1") << qint64(-1);
        QTest::newRow("pages, stopped midway") << ReferenceFormat::Pages << pages << qint64(100000);
        QTest::newRow("lackey, stopped midway") << ReferenceFormat::Lackey << lackey << qint64(500000);
        // The very first report already asks to stop, before there is any progress.
        QTest::newRow("stopped at the start") << ReferenceFormat::Pages << pages << qint64(0);
        // The input has 5 bytes, so only the final report asks to stop: even then the result must
        // be cancelled, though everything has been read.
        QTest::newRow("stopped at the end") << ReferenceFormat::Pages << QByteArray("7 0 1") << qint64(5);
    }
    void progress()
    {
        QFETCH(ReferenceFormat, format);
        QFETCH(QByteArray, bytes);
        QFETCH(qint64, stopAt);
        std::vector<qint64> calls;
        ReferenceReadOptions o = options(format);
        o.progress = [&](qint64 done, qint64 total) {
            if (total != bytes.size())
                return true; // marked wrong below
            // Recorded before the answer is given, so the report that stops the read is in the
            // list too and the check of the last one against stopAt can hold.
            calls.push_back(done);
            return stopAt < 0 || done < stopAt;
        };
        const ReferenceReadResult read = ReadReferences(bytes, o);
        QVERIFY(!calls.empty());
        QCOMPARE(calls.front(), qint64(0));
        // Strictly rising also means that no value is told twice, not even at the end when the
        // last step falls on it.
        for (std::size_t i = 1; i < calls.size(); ++i) {
            QVERIFY(calls[i] > calls[i - 1]);
            // A step and the longest line or number past it.
            QVERIFY2(calls[i] - calls[i - 1] <= ReferenceProgressStep + 64, qPrintable(QString::number(calls[i] - calls[i - 1])));
        }
        if (stopAt < 0) {
            QVERIFY2(read.ok, qPrintable(read.error));
            QVERIFY(!read.cancelled);
            QCOMPARE(calls.back(), qint64(bytes.size()));
            // A second read without a callback is the reference: reporting must not lose or split
            // a number or a line at a step.
            const ReferenceReadResult plain = ReadReferences(bytes, options(format));
            QVERIFY(read.input.references == plain.input.references);
            QVERIFY(read.input.originalPages == plain.input.originalPages);
            if (bytes.size() > 4 * ReferenceProgressStep)
                QVERIFY(calls.size() >= std::size_t(bytes.size() / ReferenceProgressStep));
        } else {
            // A stop is told from a refusal by the cancelled flag alone, since ok is false in
            // both, and no references read so far are handed out.
            QVERIFY(!read.ok);
            QVERIFY(read.cancelled);
            QVERIFY(read.error.isEmpty());
            QVERIFY(read.input.references.empty());
            QVERIFY(calls.back() >= stopAt);
        }
    }

    // A refused input gives its message with a progress too, not cancelled.
    void progressOfARefusedInput()
    {
        ReferenceReadOptions o = options(ReferenceFormat::Pages);
        int calls = 0;
        // The callback always agrees to go on, so the failure below comes from the input.
        o.progress = [&](qint64, qint64) { return ++calls > 0; };
        const ReferenceReadResult read = ReadReferences(QByteArray("1 2 x"), o);
        QVERIFY(!read.ok);
        QVERIFY(!read.cancelled);
        QCOMPARE(read.error, QStringLiteral("f: обращение №3 «x» — не номер страницы (строка 1, столбец 5)"));
        // Only the report at the start: a refused input ends without a final one, so a caller must
        // not wait for done to reach total.
        QCOMPARE(calls, 1);
    }

    // The table of every strategy against the stepwise memory made step by
    // step, on random strings long enough for several copies of the frames,
    // and the frames after any step from those copies.
    void tableEqualsStepwiseMemory_data()
    {
        QTest::addColumn<StrategyId>("strategy");
        QTest::addColumn<ReplayStart>("start");
        // The rows come from the strategy list itself, so a strategy added to the comparison is
        // tested with both starts without a change here.
        for (const StrategyId s : StrategiesIn(StrategyPlace::Comparison)) {
            for (const ReplayStart start : {ReplayStart::Cold, ReplayStart::Warm})
                QTest::addRow("%s %s", qPrintable(StrategyKey(s)), qPrintable(StartKey(start))) << s << start;
        }
    }
    void tableEqualsStepwiseMemory()
    {
        QFETCH(StrategyId, strategy);
        QFETCH(ReplayStart, start);
        // A fixed seed repeats the same strings on each run. The generator lives outside the loop,
        // so each number of frames gets a different string.
        std::mt19937 gen(11);
        for (const int frames : {1, 3, 7}) {
            const int pages = 12;
            Refs refs(600);
            // About a third of the references go to any of the 12 pages and the rest to pages 0 to
            // 3, which mixes hits with faults.
            for (PageNumber& r : refs)
                r = PageNumber(gen() % 3 == 0 ? gen() % pages : gen() % 4);
            ReferenceTableRequest request;
            request.strategies = {strategy};
            request.frames = frames;
            request.virtualPages = pages;
            request.start = start;
            request.seed = 5;
            // The request holds a pointer, so refs must stay alive and unchanged while the table
            // is built.
            request.references = &refs;
            const ReferenceTable table = BuildReferenceTable(request);
            QCOMPARE(table.strategies.size(), std::size_t(1));
            const StrategyTable& t = table.strategies.front();
            QCOMPARE(t.frames(), frames);
            // A third witness: the replay must count the same faults. It, the table and the memory
            // below all need the same start and the same seed, 5, or strategies that depend on
            // them would differ.
            QCOMPARE(t.faults(), Replay({strategy, frames, pages, start, 5}, refs).faults);

            PolicySetup setup;
            setup.start = start;
            setup.seed = 5;
            setup.references = refs.data();
            setup.referenceCount = refs.size();
            StepwiseMemory memory(strategy, frames, pages, setup);
            // Reads the frames as they are at the moment of the call, so below it has to come
            // after memory.reference() for the same step.
            const auto pagesNow = [&] {
                std::vector<int> now;
                for (int f = 0; f < frames; ++f)
                    now.push_back(memory.pageIn(f));
                return now;
            };
            // Step -1 is the state before the first reference, which is where the chosen start
            // shows.
            QCOMPARE(t.framesAfter(-1), pagesNow());
            for (int i = 0; i < int(refs.size()); ++i) {
                // The memory advances exactly one reference for each row, so a skipped or repeated
                // call would shift all later comparisons.
                const StepOutcome outcome = memory.reference(int(refs[std::size_t(i)]));
                const ReferenceTableStep& step = t.steps()[std::size_t(i)];
                QCOMPARE(step.reference, refs[std::size_t(i)]);
                QCOMPARE(step.fault, outcome.fault);
                QCOMPARE(step.frame, outcome.frame);
                QCOMPARE(step.victim, outcome.evictedPage);
                // Around the copies (every 256 steps) and elsewhere.
                if (i % 255 == 0 || i % 256 == 0 || i % 256 == 1 || i % 37 == 0 || i + 1 == int(refs.size()))
                    QCOMPARE(t.framesAfter(i), pagesNow());
            }
        }
    }

    void tableCsv()
    {
        // Belady's string, FIFO with 3 frames, cold: the first steps, a
        // victim, the empty frames left empty; a trace's labels.
        const Refs refs{1, 2, 3, 4, 1};
        ReferenceTableRequest request;
        // Both strategies go into one table, so the CSV also shows that the rows are grouped by
        // strategy in this order and that the steps start again at 1.
        request.strategies = {StrategyId::Fifo, StrategyId::Lru};
        request.frames = 3;
        request.virtualPages = 6;
        request.references = &refs;
        const ReferenceTable table = BuildReferenceTable(request);
        // Pages 1, 2 and 3 fill the frames, 4 replaces 1 in frame 0, and 1 then replaces 2 in
        // frame 1. No reference hits, so the least recently used page is also the oldest and both
        // strategies give the same rows.
        QCOMPARE(ReferenceTableCsv(table), QByteArray("strategy,step,reference,result,victim,frame0,frame1,frame2\n"
                                                      "fifo,1,1,fault,,1,,\n"
                                                      "fifo,2,2,fault,,1,2,\n"
                                                      "fifo,3,3,fault,,1,2,3\n"
                                                      "fifo,4,4,fault,1,4,2,3\n"
                                                      "fifo,5,1,fault,2,4,1,3\n"
                                                      "lru,1,1,fault,,1,,\n"
                                                      "lru,2,2,fault,,1,2,\n"
                                                      "lru,3,3,fault,,1,2,3\n"
                                                      "lru,4,4,fault,1,4,2,3\n"
                                                      "lru,5,1,fault,2,4,1,3\n"));
        // The label function applies to the reference, the victim and the frames alike. A label
        // with a comma or a quote is put in quotes with its own quotes doubled: a,"b becomes
        // "a,""b".
        const QByteArray labelled = ReferenceTableCsv(table, [](PageNumber p) { return p == 4 ? QStringLiteral("a,\"b") : QStringLiteral("p%1").arg(p); });
        QVERIFY(labelled.contains("fifo,4,\"a,\"\"b\",fault,p1,\"a,\"\"b\",p2,p3\n"));
    }
};

// Runs the tests with a core application and no GUI. The moc file is included after the class
// because a Q_OBJECT class defined in a source file needs its generated code in the same unit.
QTEST_GUILESS_MAIN(TestReferenceInput)
#include "tst_referenceinput.moc"
