// The replacement bookkeeping: the LRU and FIFO lists, the LFU table and the
// victim each strategy names.
#include "model/CastFun.h"
#include "model/SimParams.h"
#include "platform/ListBox.h"
#include "platform/RadioGroup.h"
#include "model/Random.h"
#include "ui/Unit1.h"
#include "ui/VertGrid1.h"
#include "support/MessageCatcher.h"
#include "support/Parameters.h"
#include "support/ProgramTexts.h"
#include "support/SimTestSupport.h"

#include <QAction>
#include <QTabWidget>
#include <QtTest>

#include <optional>

namespace {

// The values are the item indexes given to UpLoadSt, so their order has to match the order of the
// strategies in that radio group.
enum { Lru, Lfu, Fifo, Rnd };

QString frame(int f)
{
    // Padded to five characters like the table's own cells, so that expected and shown texts
    // compare equal.
    return field(f, 5);
}

// Writes the LFU table from "counter/frame" pairs, at the table's widths.
void setLfuRows(TVertGrid& g, const QStringList& rows)
{
    // Row 0 holds the titles, so the table has one row more than there are entries and entry r
    // goes to row r + 1.
    g.setRowCount(int(rows.size()) + 1);
    for (int r = 0; r < rows.size(); ++r) {
        const QStringList parts = rows[r].split('/');
        g.setCell(0, r + 1, field(parts[0].toInt(), 5));
        g.setCell(1, r + 1, frame(parts[1].toInt()));
    }
}

// A loaded program: the reset, the parameters, the listing and Load.
void loadProgram(TVMSimulator& w, int pages, int frameCount)
{
    newProgram(w, parameterTexts(pages, 1, 1, frameCount, 1));
    w.LoadClick();
}

} // namespace

// Each test function builds its own window, so the lists and the table start fresh; only what init
// and cleanup handle has to be reset between functions. Qt Test runs both around each data row as
// well.
class TestReplacement : public QObject {
    Q_OBJECT
private:
    // Optional, so that a catcher lives exactly from init to cleanup instead of as long as the
    // test object.
    std::optional<MessageCatcher> m_catcher; // the messages of the test function

private slots:
    void init()
    {
        m_catcher.emplace(MessageCatcher::failing());
    }
    void cleanup()
    {
        m_catcher.reset();
        // A fixed seed outlives the window, so it is given up here before the next function draws.
        ReleaseRandomSeed();
    }

    void afterLoad_data()
    {
        QTest::addColumn<int>("frameCount");
        QTest::addColumn<QStringList>("lru");
        QTest::addColumn<QStringList>("fifo");
        QTest::addColumn<QStringList>("lfu");
        QTest::addColumn<QList<int>>("victims"); // LRU, LFU, FIFO
        // Load puts pages 0 to 3 into frames 0 to 3, each new frame going to the front: 3, 2, 1,
        // 0. The reference to page 0 then moves frame 0 to the front of the LRU list and raises
        // its counter to 1, but leaves the FIFO list alone. The victim is the last entry of each
        // structure: 1, 1 and 0.
        QTest::newRow("4 frames") << 4 << frames({0, 3, 2, 1}) << frames({3, 2, 1, 0})
                                  << QStringList{"1/0", "0/3", "0/2", "0/1"} << QList<int>{1, 1, 0};
        QTest::newRow("1 frame") << 1 << frames({0}) << frames({0}) << QStringList{"1/0"} << QList<int>{0, 0, 0};
    }
    void afterLoad()
    {
        QFETCH(int, frameCount);
        QFETCH(QList<int>, victims);
        TVMSimulator w;
        // A previous program with more frames and changed lists.
        loadProgram(w, 12, 9);
        // With 9 frames, pages 11 and 10 are not in memory after Load, so both touches are faults
        // that reorder the lists. The smaller program loaded next must show none of this.
        w.TouchPage(11);
        w.TouchPage(10);
        loadProgram(w, 7, frameCount);

        QTEST(w.LRUStack->items(), "lru");
        QTEST(w.FIFOStack->items(), "fifo");
        QCOMPARE(w.LRUStack->itemIndex(), 0);
        QCOMPARE(w.FIFOStack->itemIndex(), 0);
        QTEST(lfuRows(*w.LFUStack), "lfu");
        QCOMPARE(w.LFUStack->rowCount(), frameCount + 1);
        QCOMPARE(w.LFUStack->row(), 1);
        QCOMPARE(w.LFUStack->rows(0).toList().mid(0, 2), Texts::LfuTitles);
        for (int r = 1; r <= frameCount; ++r) {
            QCOMPARE(w.LFUStack->cell(0, r).size(), 5);
            QCOMPARE(w.LFUStack->cell(1, r).size(), 5);
        }
        // Same order as the victims column. No page is touched between the calls, so each strategy
        // answers from the state Load left.
        const int strategies[] = {Lru, Lfu, Fifo};
        for (int i = 0; i < 3; ++i) {
            w.UpLoadSt->setItemIndex(strategies[i]);
            QCOMPARE(int(w.ChooseVictimFrame()), victims[i]);
        }
        // With a single frame a random draw has only frame 0 to name.
        if (frameCount == 1) {
            w.UpLoadSt->setItemIndex(Rnd);
            for (int i = 0; i < 20; ++i)
                QCOMPARE(int(w.ChooseVictimFrame()), 0);
        }
    }

    void touchLru()
    {
        TVMSimulator w;
        loadProgram(w, 7, 4); // LRU 0, 3, 2, 1
        // Moves the selection off the front, so the check below proves that touching the front
        // frame brings it back to 0.
        w.LRUStack->setItemIndex(2);
        w.TouchLru(0); // the front: no change but the selection
        QCOMPARE(w.LRUStack->items(), frames({0, 3, 2, 1}));
        QCOMPARE(w.LRUStack->itemIndex(), 0);
        // Frame 2 is taken out of the middle and put in front; frames 0 and 3 each move down one
        // place, and frame 1 behind them stays.
        w.TouchLru(2);
        QCOMPARE(w.LRUStack->items(), frames({2, 0, 3, 1}));
        w.TouchLru(1); // the last item
        QCOMPARE(w.LRUStack->items(), frames({1, 2, 0, 3}));
        QCOMPARE(w.LRUStack->itemIndex(), 0);
        QCOMPARE(w.FIFOStack->items(), frames({3, 2, 1, 0})); // touched by page-ins only
        w.TouchFifo(1);
        QCOMPARE(w.FIFOStack->items(), frames({1, 3, 2, 0}));
    }

    // Counters 5, 3, 3, 2, 1 on frames 4, 1, 0, 3, 2; the touched frame
    // rises above the frames that already had its new counter.
    void touchLfu_data()
    {
        QTest::addColumn<int>("page"); // page p is in frame p after Load
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("victim");
        // Frame 3 goes from 2 to 3 and passes both rows that already hold 3, stopping below 5/4 in
        // row 2. The last row is still frame 2, the victim.
        QTest::newRow("counter 2") << 3 << QStringList{"5/4", "3/3", "3/1", "3/0", "1/2"} << 2 << 2;
        QTest::newRow("counter 1") << 2 << QStringList{"5/4", "3/1", "3/0", "2/2", "2/3"} << 4 << 3;
        QTest::newRow("the top") << 4 << QStringList{"6/4", "3/1", "3/0", "2/3", "1/2"} << 1 << 2;
        // Frame 0 goes from 3 to 4, so it passes its former equal 3/1 and lands in row 2.
        QTest::newRow("second of equals") << 0 << QStringList{"5/4", "4/0", "3/1", "2/3", "1/2"} << 2 << 2;
    }
    void touchLfu()
    {
        QFETCH(int, page);
        TVMSimulator w;
        loadProgram(w, 7, 5);
        // Only the table is overwritten; the touch has to take its counters from these cells.
        setLfuRows(*w.LFUStack, {"5/4", "3/1", "3/0", "2/3", "1/2"});
        w.TouchLfu(std::uint16_t(page));
        QTEST(lfuRows(*w.LFUStack), "rows");
        QTEST(w.LFUStack->row(), "current");
        // A touch moves a row and adds none: five frames and the title row.
        QCOMPARE(w.LFUStack->rowCount(), 6);
        w.UpLoadSt->setItemIndex(Lfu);
        QTEST(int(w.ChooseVictimFrame()), "victim");
    }

    void sixDigitCounters()
    {
        TVMSimulator w;
        loadProgram(w, 7, 3);
        // 99999 is the largest counter that fits the five-character field; the next touch must
        // widen the text, not cut it.
        setLfuRows(*w.LFUStack, {"99999/0", "99999/1", "5/2"});
        w.TouchLfu(1);
        QCOMPARE(w.LFUStack->cell(0, 1), QString("100000"));
        QCOMPARE(w.LFUStack->cell(1, 1), frame(1));
        // Both counters are now 100000, and the frame touched last goes above its equal.
        w.TouchLfu(0);
        QCOMPARE(lfuRows(*w.LFUStack), (QStringList{"100000/0", "100000/1", "5/2"}));
        w.TouchLfu(1);
        QCOMPARE(lfuRows(*w.LFUStack), (QStringList{"100001/1", "100000/0", "5/2"}));
        // Compared as texts, "1000000" would sort below "999999".
        setLfuRows(*w.LFUStack, {"999999/2", "999999/1", "7/0"});
        w.TouchLfu(1);
        QCOMPARE(lfuRows(*w.LFUStack), (QStringList{"1000000/1", "999999/2", "7/0"}));
        LfuEntry entry;
        ReadLfuRow(*w.LFUStack, 1, entry);
        QCOMPARE(entry.Counter, 1000000);
        QCOMPARE(int(entry.Frame), 1);
        // The entry is given as frame, then counter. Frame 2 is already in the table, yet a row is
        // added: inserting goes by the counter alone and does not look for the frame. The new row
        // lands above its equal, so row 2 becomes current.
        InsertLfuRow(*w.LFUStack, LfuEntry{2, 999999});
        QCOMPARE(lfuRows(*w.LFUStack), (QStringList{"1000000/1", "999999/2", "999999/2", "7/0"}));
        QCOMPARE(w.LFUStack->row(), 2);
        w.UpLoadSt->setItemIndex(Lfu);
        // The last row is still 7/0, so the longer counters above it do not change the victim.
        QCOMPARE(int(w.ChooseVictimFrame()), 0);
    }

    // Load refills a table that was scrolled down: row 1 is current and in
    // view.
    void loadBringsLfuRowOneIntoView()
    {
        TVMSimulator w;
        loadProgram(w, 60, 40);
        w.show();
        w.StackPanel->show();
        // The LFU table has to be on the current, visible tab, since the top row depends on the
        // laid-out height.
        w.StackPanel->setTabVisible(1, true);
        w.StackPanel->setCurrentIndex(1);
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.LFUStack->setRow(35);
        // Makes sure the table really is scrolled; otherwise the checks after Load would pass
        // without proving anything.
        QVERIFY(w.LFUStack->topRow() > 20);
        w.LoadClick();
        QCOMPARE(w.LFUStack->row(), 1);
        QCOMPARE(w.LFUStack->topRow(), 1);
    }

    // Real clock reseeds before every draw, as in the running program.
    void randomDraws()
    {
        TVMSimulator w;
        loadProgram(w, 9, 5);
        w.UpLoadSt->setItemIndex(Rnd);
        ReleaseRandomSeed();
        const int draws = 20000;
        QVector<int> counts(5, 0);
        int repeats = 0;
        // No frame has the number -1, so the first draw cannot count as a repeat.
        int previous = -1;
        for (int i = 0; i < draws; ++i) {
            const int v = w.ChooseVictimFrame();
            QVERIFY(v >= 0 && v < 5);
            ++counts[v];
            repeats += v == previous;
            previous = v;
        }
        // Each frame is expected 4000 times, give or take 400. The standard deviation is about 57,
        // so chance alone practically never breaks the limit.
        for (int c : counts)
            QVERIFY2(qAbs(c - draws / 5) < draws / 50, qPrintable(QString("count %1").arg(c)));
        // Draws made in one clock tick must not repeat each other.
        QVERIFY2(qAbs(repeats - draws / 5) < draws / 50, qPrintable(QString("repeats %1").arg(repeats)));
    }

    // Faults under a strategy chosen anew before each: every structure is
    // kept up to date whatever strategy is chosen.
    void switchingStrategy()
    {
        TVMSimulator w;
        loadProgram(w, 6, 4);
        struct Fault {
            // The page that faults, the frame it goes into and the page that leaves that frame.
            int strategy, page, victim, evicted;
            QStringList lru, fifo, lfu;
        };
        // Each row starts from the state the one before it left, so their order matters. First,
        // page 4 takes frame 1, the last in the LRU list, and page 1 leaves. Then page 5 takes
        // frame 0, the last in the FIFO list, and its counter goes from 1 to 2: a counter belongs
        // to the frame and is not cleared when the page changes.
        const Fault faults[] = {
            {Lru, 4, 1, 1, frames({1, 0, 3, 2}), frames({1, 3, 2, 0}), {"1/1", "1/0", "0/3", "0/2"}},
            {Fifo, 5, 0, 0, frames({0, 1, 3, 2}), frames({0, 1, 3, 2}), {"2/0", "1/1", "0/3", "0/2"}},
            {Lfu, 1, 2, 2, frames({2, 0, 1, 3}), frames({2, 0, 1, 3}), {"2/0", "1/2", "1/1", "0/3"}},
            {Lru, 0, 3, 3, frames({3, 2, 0, 1}), frames({3, 2, 0, 1}), {"2/0", "1/3", "1/2", "1/1"}},
        };
        for (const Fault& f : faults) {
            const QString at = QString("page %1").arg(f.page);
            w.UpLoadSt->setItemIndex(f.strategy);
            // Asked before the touch, because the fault moves the victim to the front: after the
            // first one the LRU list ends with frame 2, no longer 1.
            QCOMPARE(int(w.ChooseVictimFrame()), f.victim);
            w.TouchPage(std::uint16_t(f.page));
            QVERIFY2(w.PageState->cell(1, f.evicted + 1) == Texts::Disk, qPrintable(at));
            // A page on disk shows -1 as its frame. Page p is in row p + 1, below the titles.
            QCOMPARE(w.PageState->cell(2, f.evicted + 1), field(-1, 15));
            QCOMPARE(w.PageState->cell(1, f.page + 1), Texts::Memory);
            QCOMPARE(w.PageState->cell(2, f.page + 1), field(f.victim, 15));
            QCOMPARE(w.LRUStack->items(), f.lru);
            QCOMPARE(w.FIFOStack->items(), f.fifo);
            QCOMPARE(lfuRows(*w.LFUStack), f.lfu);
        }
    }
};

// The class is declared in this source file, so its moc output has to be included after it.
QTEST_MAIN(TestReplacement)
#include "tst_replacement.moc"
