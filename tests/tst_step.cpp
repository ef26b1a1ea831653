// The instruction step: Load, the run command, page references, page
// faults, the end of the file and the scrolling of the listing.
#include "model/SimParams.h"
#include "platform/ListBox.h"
#include "platform/MessageBox.h"
#include "platform/RadioGroup.h"
#include "model/Random.h"
#include "ui/Unit1.h"
#include "ui/VertGrid1.h"
#include "support/MessageCatcher.h"
#include "support/Parameters.h"
#include "support/ProgramTexts.h"
#include "support/SimTestSupport.h"

#include <QAction>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

#include <optional>

namespace {

// The values are passed to UpLoadSt->setItemIndex, so their order must match the order of the
// strategies in that radio group.
enum { Lru, Lfu, Fifo, Rnd };

using Texts::Data;
using Texts::Jump;
using Texts::Simple;

// A new parameter set of 5 jumps and 5 data accesses and its listing, as an
// accepted dialog leaves them.
void newProgram(TVMSimulator& w, int pages, int frameCount, int kb = 1)
{
    ::newProgram(w, parameterTexts(pages, 5, 5, frameCount, kb));
}

// A program of simple commands only.
void simpleProgram(TVMSimulator& w, int pages, int frameCount)
{
    newProgram(w, pages, frameCount);
    // Row 0 is skipped, because the listing's instructions start at row 1; instruction n of the
    // program, counted from 0, is at row n + 1.
    for (int r = 1; r < w.WorkMemoryGrid->rowCount(); ++r)
        setInstruction(*w.WorkMemoryGrid, r, Simple);
}

// One "state|frame" line per page, taken from columns 1 and 2. Page p is at row p + 1, so index p
// of the result is page p.
QStringList pageStates(const TVMSimulator& w)
{
    QStringList lines;
    for (int r = 1; r < w.PageState->rowCount(); ++r)
        lines.append(w.PageState->cell(1, r) + "|" + w.PageState->cell(2, r));
    return lines;
}

// Builds the line pageStates() gives for one page, for use in expected lists. Callers pass -1 as
// the frame of a page on disk.
QString pageRow(bool inMemory, int frame)
{
    return (inMemory ? Texts::Memory : Texts::Disk) + "|" + field(frame, 15);
}

} // namespace

// Each test builds its own window, sets up a listing, calls LoadClick and then steps with
// RunClick, comparing the grids, the stacks and the global StepRegisters. Load counts as one
// reference to page 0, the page of the first instruction; each completed step adds one for the
// page of the next instruction, and a data access one more before it. The expected LFU counters
// follow from this sum.
class TestStep : public QObject {
    Q_OBJECT
private:
    QStringList m_messages;
    std::optional<MessageCatcher> m_catcher; // the messages of the test function

private slots:
    // Qt Test calls this before each test function and each data row, so the message list starts
    // empty every time.
    void init()
    {
        m_messages.clear();
        // The prefix keeps the message type in the recorded text, so a comparison fails on an
        // error box where an information box is expected.
        m_catcher.emplace([this](MessageType type, const QString& text) {
            m_messages.append(QString(type == MessageType::Information ? "I:" : "E:") + text);
        });
    }
    // Runs after a failed test too, so neither the catcher nor a seed set by SeedRandom carries
    // over into the next test.
    void cleanup()
    {
        m_catcher.reset();
        ReleaseRandomSeed();
    }

    void runAcrossAPageBoundary()
    {
        TVMSimulator w;
        simpleProgram(w, 3, 2);
        w.LoadClick();
        QVERIFY(w.Run->isEnabled() && w.BitRun->isEnabled());
        const QStringList loaded = pageStates(w);
        QCOMPARE(w.WorkMemoryGrid->row(), 1);
        for (int k = 1; k <= 9; ++k)
            w.RunClick();
        QCOMPARE(w.WorkMemoryGrid->row(), 10);
        QCOMPARE(pageStates(w), loaded);
        // Each entry is counter/frame, the highest counter first. Load's reference and nine steps
        // within page 0 give frame 0 its 10; frame 1 holds page 1, which was loaded but not
        // referenced.
        QCOMPARE(lfuRows(*w.LFUStack), (QStringList{"10/0", "0/1"}));
        QCOMPARE(w.PageState->row(), 1);

        w.RunClick(); // the last instruction of page 0 references page 1
        QCOMPARE(w.WorkMemoryGrid->row(), 11);
        QCOMPARE(w.WorkMemoryGrid->selection().bottom, 11);
        QCOMPARE(int(StepRegisters.NextPage), 1);
        QCOMPARE(int(StepRegisters.NextOffset), 0);
        QCOMPARE(pageStates(w), loaded);
        QCOMPARE(w.PageState->row(), 2);
        // The stack lists the most recently used frame first: frame 1 has just been referenced for
        // page 1, so frame 0 is now the next LRU victim.
        QCOMPARE(w.LRUStack->items(), frames({1, 0}));

        // The second half clicks BitRun instead of calling RunClick, so it also checks that this
        // button performs the same step.
        for (int k = 11; k <= 20; ++k)
            w.BitRun->click();
        // Page 2 came in before its first instruction, into frame 0, the
        // least recently used.
        QCOMPARE(w.WorkMemoryGrid->row(), 21);
        QCOMPARE(pageStates(w), (QStringList{pageRow(false, -1), pageRow(true, 1), pageRow(true, 0)}));
        QCOMPARE(w.PageState->row(), 3);
        QCOMPARE(w.selectedPage(), 2);
        QCOMPARE(w.LRUStack->items(), frames({0, 1}));
        QCOMPARE(w.FIFOStack->items(), frames({0, 1}));
        QCOMPARE(w.LRUStack->itemIndex(), 0);
        QCOMPARE(w.FIFOStack->itemIndex(), 0);
        // A counter belongs to the frame and goes on when the page in it is replaced: frame 0 had
        // 10 from page 0, and page 2 makes it 11. Frame 1 has 10, one for each instruction of page
        // 1.
        QCOMPARE(lfuRows(*w.LFUStack), (QStringList{"11/0", "10/1"}));
        QCOMPARE(w.LFUStack->row(), 1);
        QVERIFY(m_messages.isEmpty());
    }

    // A jump references its target's page alone, not the page it stands on
    // (page 2 is on disk) and not the page that follows it.
    void jump_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("targetPage");
        QTest::addColumn<int>("targetOffset");
        QTest::addColumn<QStringList>("pages");
        QTest::addColumn<QStringList>("lfu");
        // Row 3 jumps to row 36. Load used frame 0 last, so page 3 replaces page 1 in frame 1.
        // Both counters are then 1, and the frame referenced last is listed first.
        QTest::newRow("to a page on disk")
            << 3 << 3 << 5 << QStringList{pageRow(true, 0), pageRow(false, -1), pageRow(false, -1), pageRow(true, 1)}
            << QStringList{"1/1", "1/0"};
        // Row 25 is offset 4 of page 2. Only page 0 is referenced, which brings frame 0 to 2; a
        // reference to page 2 would have caused a fault and changed the page states.
        QTest::newRow("from a page on disk")
            << 25 << 0 << 4 << QStringList{pageRow(true, 0), pageRow(true, 1), pageRow(false, -1), pageRow(false, -1)}
            << QStringList{"2/0", "0/1"};
        // No row follows row 40, yet the step is valid, since a jump's next instruction is its
        // target.
        QTest::newRow("from the last row")
            << 40 << 1 << 0 << QStringList{pageRow(true, 0), pageRow(true, 1), pageRow(false, -1), pageRow(false, -1)}
            << QStringList{"1/1", "1/0"};
    }
    void jump()
    {
        QFETCH(int, row);
        QFETCH(int, targetPage);
        QFETCH(int, targetOffset);
        TVMSimulator w;
        simpleProgram(w, 4, 2);
        setInstruction(*w.WorkMemoryGrid, row, Jump, targetPage, targetOffset);
        w.LoadClick();
        // A step executes the selected row. Selecting it directly avoids the references that
        // stepping there would add to the counters.
        w.WorkMemoryGrid->setRow(row);
        w.RunClick();
        // With the default size a page has 10 instructions, and rows count from 1: page 3, offset
        // 5 is at row 10 * 3 + 5 + 1 = 36.
        QCOMPARE(w.WorkMemoryGrid->row(), 10 * targetPage + targetOffset + 1);
        QCOMPARE(int(StepRegisters.NextPage), targetPage);
        QCOMPARE(int(StepRegisters.NextOffset), targetOffset);
        QTEST(pageStates(w), "pages");
        QTEST(lfuRows(*w.LFUStack), "lfu");
        QCOMPARE(w.PageState->row(), targetPage + 1);
        QVERIFY(m_messages.isEmpty());
    }

    // The data page is referenced first, then the page of the next
    // instruction.
    void dataAccess_data()
    {
        QTest::addColumn<int>("dataPage");
        QTest::addColumn<QStringList>("pages");
        QTest::addColumn<QStringList>("lru");
        QTest::addColumn<QStringList>("fifo");
        QTest::addColumn<QStringList>("lfu");
        const QStringList loaded{pageRow(true, 0), pageRow(true, 1), pageRow(false, -1), pageRow(false, -1)};
        // Load, the data access and the next instruction all reference page 0, hence 3 for frame
        // 0.
        QTest::newRow("same page as the next instruction")
            << 0 << loaded << frames({0, 1}) << frames({1, 0}) << QStringList{"3/0", "0/1"};
        QTest::newRow("another page in memory")
            << 1 << loaded << frames({0, 1}) << frames({1, 0}) << QStringList{"2/0", "1/1"};
        // The fault on page 3 takes frame 1, the least recently used. The next instruction then
        // references frame 0, which puts it on top of the LRU stack; the opposite order of
        // references would give 1, 0. The FIFO stack has the newest page-in first and is
        // unchanged, since frame 1 was already the newest.
        QTest::newRow("a page on disk")
            << 3 << QStringList{pageRow(true, 0), pageRow(false, -1), pageRow(false, -1), pageRow(true, 1)}
            << frames({0, 1}) << frames({1, 0}) << QStringList{"2/0", "1/1"};
    }
    void dataAccess()
    {
        QFETCH(int, dataPage);
        TVMSimulator w;
        simpleProgram(w, 4, 2);
        setInstruction(*w.WorkMemoryGrid, 2, Data, dataPage);
        w.LoadClick();
        w.WorkMemoryGrid->setRow(2);
        w.RunClick();
        QCOMPARE(w.WorkMemoryGrid->row(), 3);
        QTEST(pageStates(w), "pages");
        QTEST(w.LRUStack->items(), "lru");
        QTEST(w.FIFOStack->items(), "fifo");
        QTEST(lfuRows(*w.LFUStack), "lfu");
        QCOMPARE(w.PageState->row(), 1);
    }

    // One frame: the data page evicts the page of the next instruction,
    // which evicts it again, whatever the strategy.
    void oneFrame_data()
    {
        QTest::addColumn<int>("strategy");
        QTest::addColumn<int>("row");
        QTest::addColumn<QStringList>("pages");
        const QStringList back{pageRow(true, 0), pageRow(false, -1), pageRow(false, -1)};
        // Row 10 ends page 0, so the next instruction is on page 1, and that page is what remains
        // in the frame.
        const QStringList onward{pageRow(false, -1), pageRow(true, 0), pageRow(false, -1)};
        QTest::newRow("LRU") << int(Lru) << 2 << back;
        QTest::newRow("LFU") << int(Lfu) << 2 << back;
        QTest::newRow("FIFO") << int(Fifo) << 2 << back;
        // With a single frame the random choice can only be frame 0, so no seed is needed.
        QTest::newRow("RND") << int(Rnd) << 2 << back;
        QTest::newRow("last of the page") << int(Lru) << 10 << onward;
    }
    void oneFrame()
    {
        QFETCH(int, strategy);
        QFETCH(int, row);
        TVMSimulator w;
        simpleProgram(w, 3, 1);
        setInstruction(*w.WorkMemoryGrid, row, Data, 2);
        w.UpLoadSt->setItemIndex(strategy);
        w.LoadClick();
        w.WorkMemoryGrid->setRow(row);
        w.RunClick();
        QCOMPARE(w.WorkMemoryGrid->row(), row + 1);
        QTEST(pageStates(w), "pages");
        // The one frame counts all three references: Load's page 0, data page 2 and the page of
        // the next instruction.
        QCOMPARE(lfuRows(*w.LFUStack), QStringList{"3/0"});
        QCOMPARE(w.LRUStack->items(), frames({0}));
        QCOMPARE(w.FIFOStack->items(), frames({0}));
        QCOMPARE(w.PageState->row(), row == 10 ? 2 : 1);
    }

    // The next instruction on the last row still runs; a step from the last
    // row, or to beyond it, only shows the message.
    void endOfFile_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("ref");
        QTest::addColumn<int>("refOffset");
        QTest::addColumn<int>("nextPage");
        QTest::addColumn<int>("nextOffset");
        QTest::newRow("simple") << Simple << -1 << -1 << 2 << 0;
        // Page 0 is on disk when row 20 is reached, so a data reference made before the check for
        // the end would show up as a changed table.
        QTest::newRow("data access to a page on disk") << Data << 0 << -1 << 2 << 0;
        QTest::newRow("jump past the end") << Jump << 2 << 0 << 2 << 0;
    }
    void endOfFile()
    {
        QFETCH(QString, command);
        QFETCH(int, ref);
        QFETCH(int, refOffset);
        TVMSimulator w;
        simpleProgram(w, 2, 1);
        setInstruction(*w.WorkMemoryGrid, 20, command, ref, refOffset);
        w.LoadClick();
        w.WorkMemoryGrid->setRow(19);
        w.RunClick();
        QCOMPARE(w.WorkMemoryGrid->row(), 20);
        QCOMPARE(pageStates(w), (QStringList{pageRow(false, -1), pageRow(true, 0)}));
        QVERIFY(m_messages.isEmpty());
        // Taken on row 20 after a normal step, this is the state that the refused steps below must
        // leave untouched.
        const QStringList before = tables(w);

        // The second pass shows that a refused step can be repeated: it adds one more message and
        // changes nothing else.
        for (int k = 1; k <= 2; ++k) {
            w.RunClick();
            QCOMPARE(m_messages, QStringList(k, "I:" + Texts::EndOfFile));
            QCOMPARE(tables(w), before);
            QCOMPARE(w.WorkMemoryGrid->row(), 20);
            QCOMPARE(w.WorkMemoryGrid->selection().top, 20);
            QCOMPARE(w.WorkMemoryGrid->selection().bottom, 20);
            // The registers do take the address beyond the end, page 2, offset 0, although the
            // selection stays on row 20.
            QTEST(int(StepRegisters.NextPage), "nextPage");
            QTEST(int(StepRegisters.NextOffset), "nextOffset");
            QVERIFY(w.UnDoBtn->isEnabled());
            QVERIFY(w.Run->isEnabled() && w.BitRun->isEnabled());
        }
        // Another selected row goes on from there.
        w.WorkMemoryGrid->setRow(5);
        w.RunClick();
        QCOMPARE(w.WorkMemoryGrid->row(), 6);
        QCOMPARE(m_messages.size(), 2);
        QCOMPARE(pageStates(w), (QStringList{pageRow(true, 0), pageRow(false, -1)}));
    }

    void loadTwiceIsLoadOnce()
    {
        TVMSimulator w;
        newProgram(w, 7, 3, 2);
        SeedRandom(11);
        w.GenerateListing();
        // Without jumps the steps go down the listing row by row, so the 60 steps below cannot
        // loop back or leap past the end. r % 7 keeps each data page within the 7 pages, 0 to 6.
        for (int r = 1; r < w.WorkMemoryGrid->rowCount(); ++r)
            if (w.WorkMemoryGrid->cell(2, r) == Jump)
                setInstruction(*w.WorkMemoryGrid, r, Data, r % 7);
        w.LoadClick();
        const QStringList once = tables(w);
        for (int k = 0; k < 60; ++k)
            w.RunClick();
        // Guards the comparison that follows: had the steps left the tables as they were, an equal
        // result after the second Load would prove nothing.
        QVERIFY(tables(w) != once);
        const int listingRow = w.WorkMemoryGrid->row();
        w.LoadClick();
        QCOMPARE(tables(w), once);
        w.LoadClick();
        QCOMPARE(tables(w), once);
        QCOMPARE(w.LRUStack->itemIndex(), 0);
        QCOMPARE(w.FIFOStack->itemIndex(), 0);
        QCOMPARE(w.WorkMemoryGrid->row(), listingRow); // Load keeps the selection
        QVERIFY(w.UnDoBtn->isEnabled());
        QVERIFY(m_messages.isEmpty());
    }

    void scrolling()
    {
        TVMSimulator w;
        simpleProgram(w, 30, 2);
        TVertGrid& g = *w.WorkMemoryGrid;
        setInstruction(g, 14, Jump, 0, 0);
        setInstruction(g, 1, Jump, 19, 9); // to row 200
        QVERIFY(showWindow(w));
        // The expected top rows below hold only for this grid size and its 12 visible rows, so
        // both are checked first.
        QCOMPARE(g.size(), QSize(449, 226));
        QCOMPARE(g.topRow(), 1);
        QCOMPARE(g.visibleRowCount(), 12);
        w.LoadClick();
        g.setRow(12);
        QCOMPARE(g.topRow(), 1);
        // Pairs of selected row and top row after each step. Going down, the grid scrolls only
        // once the row lies more than 12 below the top: row 13 leaves the top at 1, row 14 moves
        // it to 2, and row 200 gives 200 - 12 = 188. The jump up to row 1 makes that row the top
        // one.
        const int expected[][2] = {{13, 1}, {14, 2}, {1, 1}, {200, 188}};
        for (const auto& e : expected) {
            w.RunClick();
            QCOMPARE(g.row(), e[0]);
            QCOMPARE(g.topRow(), e[1]);
        }
        QVERIFY(m_messages.isEmpty());
    }
};

// The tests create real widgets, which need the application object that QTEST_MAIN sets up before
// it runs the slots.
QTEST_MAIN(TestStep)
#include "tst_step.moc"
