// The page table: its fill at Load, the row conversions and the lock that
// keeps its current row on the page referenced last.
#include "model/CastFun.h"
#include "model/SimParams.h"
#include "platform/Errors.h"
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

using Texts::Disk;
using Texts::Memory;

// A new parameter set and its listing, as an accepted dialog leaves them.
void newProgram(TVMSimulator& w, int pages, int frames)
{
    ::newProgram(w, parameterTexts(pages, 1, 1, frames, 1));
}

QPoint rowCentre(const TVertGrid& g, int row)
{
    return g.visualRect(g.model()->index(row - 1, 0)).center();
}

} // namespace

class TestPageTable : public QObject {
    Q_OBJECT
private:
    std::optional<MessageCatcher> m_catcher; // the messages of the test function

private slots:
    void init()
    {
        m_catcher.emplace(MessageCatcher::failing());
    }
    void cleanup() { m_catcher.reset(); }

    void initialFill_data()
    {
        QTest::addColumn<int>("pages");
        QTest::addColumn<int>("frames");
        QTest::newRow("5 pages, 2 frames") << 5 << 2;
        QTest::newRow("one page more than frames") << 4 << 3;
    }
    void initialFill()
    {
        QFETCH(int, pages);
        QFETCH(int, frames);
        TVMSimulator w;
        // A larger table before, with changed rows, must leave nothing behind.
        newProgram(w, 9, 1);
        w.LoadClick();
        w.TouchPage(8);
        newProgram(w, pages, frames);
        w.InitPageTable();

        TVertGrid& g = *w.PageState;
        QCOMPARE(g.rowCount(), pages + 1);
        QCOMPARE(g.rows(0).toList(), Texts::PageTitles);
        for (int p = 0; p < pages; ++p) {
            const bool inMemory = p < frames;
            QCOMPARE(g.cell(0, p + 1), field(p, 10));
            QCOMPARE(g.cell(1, p + 1), inMemory ? Memory : Disk);
            QCOMPARE(g.cell(2, p + 1), field(inMemory ? p : -1, 15));
        }
        QCOMPARE(Memory.size(), 12);
        QCOMPARE(Disk.size(), 13);
        QCOMPARE(g.cell(2, 1), QString(14, ' ') + "0");
        QCOMPARE(g.cell(2, pages), QString(13, ' ') + "-1");
    }

    void statusReading_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("inMemory");
        QTest::newRow("as written") << Memory << true;
        QTest::newRow("bare") << "Memory" << true;
        QTest::newRow("trailing blanks") << "Memory   " << true;
        QTest::newRow("control characters") << "\t\r\nMemory\x01\x1f" << true;
        QTest::newRow("lower case") << "      memory" << false;
        QTest::newRow("upper case") << "MEMORY" << false;
        QTest::newRow("inner blank") << "Mem ory" << false;
        QTest::newRow("disk") << Disk << false;
        QTest::newRow("empty") << "" << false;
    }
    // ReadPageRow and the step's own in-memory test read a status alike.
    void statusReading()
    {
        QFETCH(QString, status);
        QFETCH(bool, inMemory);
        TVMSimulator w;
        newProgram(w, 5, 2);
        w.LoadClick();
        w.PageState->setCell(1, 4, status);
        w.PageState->setCell(2, 4, " 1 ");
        PageEntry entry;
        ReadPageRow(*w.PageState, 4, entry);
        QCOMPARE(entry.Where, inMemory ? 'M' : 'D');
        QCOMPARE(entry.Frame, 1);

        // Page 3 holds frame 1 too, so a hit changes no status and a fault
        // takes frame 1 (the least recently used) from page 1.
        w.TouchPage(3);
        QCOMPARE(w.PageState->cell(1, 2), inMemory ? Memory : Disk);
        QCOMPARE(w.PageState->cell(1, 4), inMemory ? status : Memory);
        QCOMPARE(w.PageState->row(), 4);
    }

    void frameOfAnEmptyRowRaises()
    {
        TVertGrid g(nullptr);
        g.setColCount(3);
        PageEntry entry;
        QVERIFY_THROWS_EXCEPTION(ConvertError, ReadPageRow(g, 2, entry));
    }

    void writeMemoryThenDisk()
    {
        TVertGrid g(nullptr);
        g.setColCount(3);
        g.setCell(0, 3, field(2, 10));
        WritePageRow(g, 3, PageEntry{'M', 65535});
        QCOMPARE(g.cell(0, 3), field(2, 10));
        QCOMPARE(g.cell(1, 3), Memory);
        QCOMPARE(g.cell(2, 3), QString(10, ' ') + "65535");
        WritePageRow(g, 3, PageEntry{'D', -1});
        QCOMPARE(g.cell(0, 3), field(2, 10));
        QCOMPARE(g.cell(1, 3), Disk);
        QCOMPARE(g.cell(2, 3), QString(13, ' ') + "-1");
        WritePageRow(g, 3, PageEntry{'m', 4}); // anything but M is the disk
        QCOMPARE(g.cell(1, 3), Disk);
        QCOMPARE(g.cell(2, 3), field(4, 15));
    }

    // The lock under real input. The listing, which has no lock, takes the
    // same events, which shows that they arrive.
    void lockAgainstInput_data()
    {
        QTest::addColumn<int>("key"); // 0: a mouse click on row `clickRow`
        QTest::addColumn<int>("clickRow");
        QTest::newRow("click above") << 0 << 2;
        QTest::newRow("click below") << 0 << 9;
        QTest::newRow("Up") << int(Qt::Key_Up) << 0;
        QTest::newRow("Down") << int(Qt::Key_Down) << 0;
        QTest::newRow("PageUp") << int(Qt::Key_PageUp) << 0;
        QTest::newRow("PageDown") << int(Qt::Key_PageDown) << 0;
        QTest::newRow("Home") << int(Qt::Key_Home) << 0;
        QTest::newRow("End") << int(Qt::Key_End) << 0;
    }
    void lockAgainstInput()
    {
        QFETCH(int, key);
        QFETCH(int, clickRow);
        TVMSimulator w;
        newProgram(w, 30, 4);
        QVERIFY(showWindow(w));
        w.LoadClick();
        w.TouchPage(5);
        w.WorkMemoryGrid->setRow(6);
        TVertGrid* const grids[] = {w.PageState, w.WorkMemoryGrid};
        for (TVertGrid* g : grids) {
            if (key == 0) {
                QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, rowCentre(*g, clickRow));
            } else {
                g->setFocus();
                QTest::keyClick(g, Qt::Key(key));
            }
        }
        QCOMPARE(w.PageState->row(), 6);
        QCOMPARE(w.PageState->selection().top, 6);
        QCOMPARE(w.PageState->selection().bottom, 6);
        QVERIFY(w.WorkMemoryGrid->row() != 6);
        // The row of the page referenced last can still be clicked.
        QTest::mouseClick(w.PageState->viewport(), Qt::LeftButton, {}, rowCentre(*w.PageState, 6));
        QCOMPARE(w.PageState->row(), 6);
    }

    void lockAgainstTheProgram()
    {
        TVMSimulator w;
        newProgram(w, 30, 4);
        w.LoadClick();
        w.TouchPage(5);
        w.PageState->setRow(3);
        QCOMPARE(w.PageState->row(), 6);
        QCOMPARE(w.PageState->selection().top, 6);
        w.SelectPageRow(2); // moving the lock first lets the row follow
        QCOMPARE(w.PageState->row(), 3);
        QCOMPARE(w.selectedPage(), 2);
    }

    void onlyRowOneBeforeTheFirstReference()
    {
        TVMSimulator w;
        newProgram(w, 30, 4);
        QVERIFY(showWindow(w));
        w.InitReplacementLists();
        w.InitPageTable();
        TVertGrid& g = *w.PageState;
        QCOMPARE(g.row(), 1);
        g.setRow(2);
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, rowCentre(g, 4));
        g.setFocus();
        QTest::keyClick(&g, Qt::Key_Down);
        QTest::keyClick(&g, Qt::Key_End);
        QCOMPARE(g.row(), 1);
        QCOMPARE(g.selection().top, 1);
    }

    // Load refills a table that was scrolled down: the first reference makes
    // row 1 current, and it is in view.
    void loadBringsRowOneIntoView()
    {
        TVMSimulator w;
        newProgram(w, 60, 4);
        QVERIFY(showWindow(w));
        w.LoadClick();
        w.TouchPage(50);
        QVERIFY(w.PageState->topRow() > 30);
        w.LoadClick();
        QCOMPARE(w.PageState->row(), 1);
        QCOMPARE(w.PageState->topRow(), 1);
    }
};

QTEST_MAIN(TestPageTable)
#include "tst_pagetable.moc"
