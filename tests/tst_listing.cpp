// The program listing: the generated rows under a fixed random sequence and
// the decoding of single rows.
#include "model/CastFun.h"
#include "model/SimParams.h"
#include "platform/Errors.h"
#include "model/Random.h"
#include "ui/Unit1.h"
#include "ui/VertGrid1.h"
#include "support/MessageCatcher.h"
#include "support/Parameters.h"
#include "support/ProgramTexts.h"
#include "support/SimTestSupport.h"

#include <QAction>
#include <QtTest>

#include <cmath>
#include <vector>

#include <optional>

namespace {

using Texts::Data;
using Texts::Jump;
using Texts::Simple;

// The cells one instruction row should hold.
struct Row {
    // Columns 0 to 5: page, byte offset, command, data or target page, target byte offset, and a
    // last column that generation leaves empty. A cell never assigned stays a null QString, which
    // compares equal to an empty grid cell.
    QString cells[6];
};

// Predicts the listing from the draws the generator makes, in the order it
// makes them: all positions first, then per instruction its data page, or
// its target page and target offset index.
QVector<Row> predictListing(std::uint64_t seed)
{
    // Read from the global parameters, so they have to be applied before the prediction is made.
    const TSimParams& p = SimParams;
    SeedRandom(seed);
    std::vector<int> drawn;
    // The first Accesses draws place data accesses and the rest place jumps. Positions may repeat,
    // so fewer rows than draws can end up marked.
    for (int e = 0; e < p.Accesses + p.Jumps; ++e)
        drawn.push_back(RandomInt(p.InstructionCount));
    QVector<Row> rows;
    for (int j = 0; j < p.InstructionCount; ++j) {
        Row row;
        row.cells[0] = field(j / p.InstructionsPerPage, 8);
        row.cells[1] = field(100 * (j % p.InstructionsPerPage), 10);
        // The first draw that hit instruction j decides its kind. With one access and one jump
        // both drawn at 5, drawn is {5, 5}, e is 0 and row 5 is a data access; the later draw is
        // ignored and takes no further random numbers.
        const auto e = std::find(drawn.begin(), drawn.end(), j) - drawn.begin();
        // An index equal to the size means no draw hit j. A simple row must consume no random
        // number, or every later cell would shift.
        if (e == static_cast<qsizetype>(drawn.size())) {
            row.cells[2] = Simple;
        } else if (e < p.Accesses) {
            row.cells[2] = Data;
            row.cells[3] = field(RandomInt(p.VirtualPages), 15);
        } else {
            row.cells[2] = Jump;
            row.cells[3] = field(RandomInt(p.VirtualPages), 15);
            // Drawn in its own statement after the target page, because the order of the two draws
            // is part of the prediction. The bound leaves out the last instruction of a page: with
            // 10 a page the index is 0 to 8, so the offset goes up to 800 and never to 900.
            row.cells[4] = field(100 * RandomInt(p.InstructionsPerPage - 1), 10);
        }
        rows.append(row);
    }
    return rows;
}

} // namespace

// Predictions work because the same seed repeats the same draws, which seededSequenceRepeats
// checks on its own. The generator and SimParams are global, so a test that depends on either sets
// it itself instead of relying on the order of the tests.
class TestListing : public QObject {
    Q_OBJECT
private:
    std::optional<MessageCatcher> m_catcher; // the messages of the test function

private slots:
    // The process-wide generator the listing and RND draw from.
    void randomStaysInRangeAndIsFair()
    {
        // With a fixed seed the counts are the same in each run, so the statistical limit below
        // cannot fail by chance now and then.
        SeedRandom(12345);
        constexpr int n = 7;
        constexpr int draws = 70000;
        std::vector<int> counts(n, 0);
        for (int i = 0; i < draws; ++i) {
            Randomize(); // held: must not disturb reproducibility
            const int v = RandomInt(n);
            QVERIFY(v >= 0 && v < n);
            ++counts[v];
        }
        // 70000 draws over 7 values give 10000 each with a spread of about 100, so each count must
        // lie strictly between 9500 and 10500.
        const double expected = double(draws) / n;
        for (int c : counts)
            QVERIFY2(std::abs(c - expected) < 5 * std::sqrt(expected), qPrintable(QString::number(c)));
        // An empty range gives 0 rather than an error, the same as a range holding only 0.
        QCOMPARE(RandomInt(0), 0);
        QCOMPARE(RandomInt(1), 0);
    }

    void seededSequenceRepeats()
    {
        SeedRandom(99);
        std::vector<int> first;
        for (int i = 0; i < 20; ++i)
            first.push_back(RandomInt(1000));
        SeedRandom(99);
        for (int i = 0; i < 20; ++i)
            QCOMPARE(RandomInt(1000), first[i]);
    }

    void reseedKeepsDrawsIndependent()
    {
        // Reseeding from the clock before each draw, as the random victim
        // choice does, must not repeat the same value within one clock tick.
        ReleaseRandomSeed();
        // Independent draws from 1000 values match their predecessor about 2 times in 2000, so the
        // limit of 20 leaves wide room for chance. The starting -1 can match no draw.
        int equalNeighbours = 0;
        int previous = -1;
        for (int i = 0; i < 2000; ++i) {
            Randomize();
            const int v = RandomInt(1000);
            equalNeighbours += v == previous;
            previous = v;
        }
        QVERIFY2(equalNeighbours < 20, qPrintable(QString::number(equalNeighbours)));
        SeedRandom(1);
    }

    // No box may wait for a click; any message is a failure here.
    void init()
    {
        // Qt Test calls this before each test function and again for each data row, so no catcher
        // is carried over from one row to the next.
        m_catcher.emplace(MessageCatcher::failing());
    }
    void cleanup()
    {
        m_catcher.reset();
        // Runs after a failed test as well, so a seed held by one test does not fix the draws of
        // the next.
        ReleaseRandomSeed();
    }

    void generated_data()
    {
        QTest::addColumn<int>("pages");
        QTest::addColumn<int>("kb");
        QTest::addColumn<int>("jumps");
        QTest::addColumn<int>("accesses");
        QTest::addColumn<quint64>("seed");
        QTest::newRow("7 pages of 5 KB") << 7 << 5 << 30 << 10 << quint64(1);
        // 12 draws fall on only 10 instructions, so repeated positions are certain here.
        QTest::newRow("1 page of 1 KB, crowded draws") << 1 << 1 << 6 << 6 << quint64(2);
        QTest::newRow("20 pages of 1 KB, many jumps") << 20 << 1 << 400 << 50 << quint64(3);
        QTest::newRow("2 pages of 65 KB") << 2 << 65 << 40 << 40 << quint64(4);
        QTest::newRow("over 10000 draws") << 100 << 2 << 9000 << 9000 << quint64(5);
    }
    void generated()
    {
        QFETCH(int, pages);
        QFETCH(int, kb);
        QFETCH(int, jumps);
        QFETCH(int, accesses);
        QFETCH(quint64, seed);
        TVMSimulator w;
        setParameters(w, parameterTexts(pages, jumps, accesses, 1, kb));
        // The prediction uses up draws of the same global generator, hence the second seeding
        // before GenerateListing: both must start from the same point of the sequence.
        const QVector<Row> expected = predictListing(seed);
        const TSimParams before = SimParams;
        SeedRandom(seed);
        w.GenerateListing();
        QVERIFY(memcmp(&before, &SimParams, sizeof before) == 0);

        const TVertGrid& g = *w.WorkMemoryGrid;
        const int perPage = SimParams.InstructionsPerPage;
        // Row 0 is the header, so grid row r holds instruction r - 1.
        QCOMPARE(g.rowCount(), SimParams.InstructionCount + 1);
        QCOMPARE(g.row(), 1);
        int dataRows = 0, jumpRows = 0, lastOffsetTargets = 0;
        for (int r = 1; r < g.rowCount(); ++r) {
            const int j = r - 1;
            // Column formats, independently of the prediction.
            QCOMPARE(g.cell(0, r), field(j / perPage, 8));
            QCOMPARE(g.cell(1, r), field(100 * (j % perPage), 10));
            const QString cmd = g.cell(2, r);
            QCOMPARE(g.cell(5, r), QString());
            if (cmd == Simple) {
                QCOMPARE(g.cell(3, r), QString());
                QCOMPARE(g.cell(4, r), QString());
            } else if (cmd == Data) {
                ++dataRows;
                QCOMPARE(g.cell(3, r).size(), 15);
                const int d = g.cell(3, r).trimmed().toInt();
                QVERIFY(d >= 0 && d < pages);
                QCOMPARE(g.cell(4, r), QString());
            } else {
                QCOMPARE(cmd, Jump);
                ++jumpRows;
                QCOMPARE(g.cell(3, r).size(), 15);
                QCOMPARE(g.cell(4, r).size(), 10);
                const int t = g.cell(3, r).trimmed().toInt();
                const int bytes = g.cell(4, r).trimmed().toInt();
                QVERIFY(t >= 0 && t < pages);
                QCOMPARE(bytes % 100, 0);
                // With 50 instructions a page the highest target index is 48, byte 4800; the last
                // instruction, at 4900, is never a target.
                QVERIFY2(bytes / 100 <= perPage - 2, qPrintable(QString("row %1 targets the last offset").arg(r)));
                lastOffsetTargets += bytes / 100 == perPage - 2;
            }
            // The exact cells, draw for draw.
            for (int c = 0; c < 6; ++c)
                QCOMPARE(g.cell(c, r), expected[j].cells[c]);
        }
        // Upper limits only: repeated positions merge into one row, and a jump drawn on a data
        // access disappears.
        QVERIFY(dataRows <= accesses);
        QVERIFY(jumpRows <= jumps);
        // Checked only where there are enough jumps to expect a hit. With 50 instructions a page
        // that takes 500 jump rows, which the case with 30 jumps cannot reach.
        if (jumpRows >= 10 * perPage)
            QVERIFY(lastOffsetTargets > 0); // the highest allowed target offset is reachable
        // Nothing left beyond the last row.
        QCOMPARE(g.cell(0, g.rowCount()), QString());
    }

    // Both draws of one jump and one data access on the same instruction:
    // the data access wins and the listing holds no jump.
    void equalDrawsMakeADataAccess()
    {
        TVMSimulator w;
        setParameters(w, parameterTexts(2, 1, 1, 1, 1));
        // 0 stands for no seed found yet, which is why the search starts at 1. Two draws from 20
        // instructions agree about once in 20 seeds, so 2000 tries are ample.
        quint64 seed = 0;
        for (quint64 s = 1; s < 2000 && seed == 0; ++s) {
            SeedRandom(s);
            const int a = RandomInt(SimParams.InstructionCount);
            const int b = RandomInt(SimParams.InstructionCount);
            if (a == b)
                seed = s;
        }
        QVERIFY(seed != 0);
        SeedRandom(seed);
        // Finding the shared position uses up a draw, so the seed is set once more before the
        // listing is generated.
        const int both = RandomInt(SimParams.InstructionCount);
        SeedRandom(seed);
        w.GenerateListing();
        const TVertGrid& g = *w.WorkMemoryGrid;
        int dataRows = 0, jumpRows = 0;
        for (int r = 1; r < g.rowCount(); ++r) {
            dataRows += g.cell(2, r) == Data;
            jumpRows += g.cell(2, r) == Jump;
        }
        QCOMPARE(g.cell(2, both + 1), Data);
        QCOMPARE(dataRows, 1);
        QCOMPARE(jumpRows, 0);
    }

    // Generation starts from a table of one data row, so a selection further
    // down comes back to row 1, shown at the top.
    void firstRowSelectedAfterGeneration()
    {
        TVMSimulator w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.WorkMemoryGrid->show();
        setParameters(w, parameterTexts(30, 5, 5, 4, 1));
        w.GenerateListing();
        w.WorkMemoryGrid->setRow(250);
        // Proves that the view really scrolled away; otherwise the check for top row 1 at the end
        // would pass without anything having been reset.
        QVERIFY(w.WorkMemoryGrid->topRow() > 200);
        w.GenerateListing();
        QCOMPARE(w.WorkMemoryGrid->row(), 1);
        QCOMPARE(w.WorkMemoryGrid->selection().top, 1);
        QCOMPARE(w.WorkMemoryGrid->selection().bottom, 1);
        QCOMPARE(w.WorkMemoryGrid->topRow(), 1);
    }

    void readRow_data()
    {
        // 6 pages of 5 KB: 50 instructions a page, the last at byte 4900.
        QTest::addColumn<QStringList>("cells");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("nextPage");
        QTest::addColumn<int>("nextOffset");
        QTest::addColumn<int>("dataPage");
        // Offsets are decoded to instruction indexes, byte 300 becoming 3. The data page is -1
        // where there is none, since 0 is a valid page.
        QTest::newRow("simple") << QStringList{field(2, 8), field(300, 10), Simple} << 2 << 3 << Simple << 2 << 4 << -1;
        QTest::newRow("simple, last of a page")
            << QStringList{field(2, 8), field(4900, 10), Simple} << 2 << 49 << Simple << 3 << 0 << -1;
        // The successor is not clamped or wrapped: after the last instruction of page 5 comes page
        // 6, one past the end of the program.
        QTest::newRow("simple, last of the file")
            << QStringList{field(5, 8), field(4900, 10), Simple} << 5 << 49 << Simple << 6 << 0 << -1;
        QTest::newRow("data access")
            << QStringList{field(1, 8), field(500, 10), Data, field(4, 15)} << 1 << 5 << Data << 1 << 6 << 4;
        QTest::newRow("data access, last of the file")
            << QStringList{field(5, 8), field(4900, 10), Data, field(0, 15)} << 5 << 49 << Data << 6 << 0 << 0;
        QTest::newRow("jump to byte 300")
            << QStringList{field(0, 8), field(700, 10), Jump, field(3, 15), field(300, 10)} << 0 << 7 << Jump << 3
            << 3 << -1;
        // A jump takes its next address from its target cells alone, so standing on the last
        // instruction of a page does not move it to the next page.
        QTest::newRow("jump from the last of a page")
            << QStringList{field(4, 8), field(4900, 10), Jump, field(4, 15), field(0, 10)} << 4 << 49 << Jump << 4
            << 0 << -1;
        QTest::newRow("jump from the last of the file")
            << QStringList{field(5, 8), field(4900, 10), Jump, field(1, 15), field(4800, 10)} << 5 << 49 << Jump
            << 1 << 48 << -1;
        QTest::newRow("blanks and control characters around the command")
            << QStringList{field(3, 8), field(0, 10), " \t" + Jump + " \r\n", "\t2 ", " 100\n"} << 3 << 0 << Jump
            << 2 << 1 << -1;
        QTest::newRow("unknown command: simple, column 3 not read")
            << QStringList{field(3, 8), field(100, 10), "Передача", "x", "y"} << 3 << 1 << "Передача" << 3 << 2 << -1;
        QTest::newRow("command in another case: simple")
            << QStringList{field(3, 8), field(100, 10), "доступ к данным", "z"} << 3 << 1 << "доступ к данным" << 3
            << 2 << -1;
        // Jump is 19 characters long, so the cut leaves Jump and an X. That is no longer a jump,
        // and execution goes on to the next instruction.
        QTest::newRow("command cut to 20 characters")
            << QStringList{field(0, 8), field(0, 10), Jump + "XY"} << 0 << 0 << Jump + "X" << 0 << 1 << -1;
    }
    void readRow()
    {
        QFETCH(QStringList, cells);
        // Clears what earlier tests left in the global parameters; the expected successors depend
        // on 50 instructions a page.
        SimParams = TSimParams();
        ApplyParameters("6", "1", "5", "1", "1");
        TVertGrid grid(nullptr);
        grid.setColCount(6);
        grid.setRowCount(3);
        // Row 2 is filled and row 1 left blank, so reading a fixed row instead of the one asked
        // for would show up.
        for (int c = 0; c < cells.size(); ++c)
            grid.setCell(c, 2, cells[c]);
        InstructionRecord rec;
        rec.DataPage = 77; // every field is written
        ReadInstructionRow(grid, 2, rec);
        // QTEST needs the same type as the data column, hence the conversions to int.
        QTEST(int(rec.Page), "page");
        QTEST(int(rec.Offset), "offset");
        QTEST(rec.Command, "command");
        QTEST(int(rec.NextPage), "nextPage");
        QTEST(int(rec.NextOffset), "nextOffset");
        QTEST(int(rec.DataPage), "dataPage");
    }

    void readRowRaisesOnAJumpWithoutTarget()
    {
        ApplyParameters("6", "1", "5", "1", "1");
        TVertGrid grid(nullptr);
        grid.setColCount(6);
        grid.setCell(0, 1, field(0, 8));
        grid.setCell(1, 1, field(0, 10));
        // The target cells stay empty, and an empty text is no number: the conversion has to raise
        // an error instead of yielding page 0.
        grid.setCell(2, 1, Jump);
        InstructionRecord rec;
        QVERIFY_THROWS_EXCEPTION(ConvertError, ReadInstructionRow(grid, 1, rec));
    }
};

// The tests create widgets, which need the application object this macro sets up. The moc include
// after it is required because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestListing)
#include "tst_listing.moc"
