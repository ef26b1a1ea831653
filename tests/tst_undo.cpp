// The one-step undo: the snapshot every run command takes and its restore.
#include "model/SimParams.h"
#include "platform/ListBox.h"
#include "platform/MessageBox.h"
#include "platform/RadioGroup.h"
#include "ui/Unit1.h"
#include "ui/VertGrid1.h"
#include "support/Parameters.h"
#include "support/ProgramTexts.h"
#include "support/SimTestSupport.h"

#include <QAction>
#include <QPushButton>
#include <QtTest>

namespace {

enum { Lru, Lfu, Fifo };

// 6 pages of 1 KB in 3 frames, loaded. Row 1 jumps to row 11 (page 1),
// row 11 reads page 4, which is on disk.
// After row 1 the LFU table's current row is 2, not 1.
void loadProgram(TVMSimulator& w)
{
    newProgram(w, parameterTexts(6, 1, 1, 3, 1));
    TVertGrid& g = *w.WorkMemoryGrid;
    for (int r = 1; r < g.rowCount(); ++r)
        setInstruction(g, r, Texts::Simple);
    setInstruction(g, 1, Texts::Jump, 1, 0);
    setInstruction(g, 11, Texts::Data, 4);
    w.LoadClick();
    g.setRow(2);
    w.RunClick(); // row 2
    w.RunClick(); // row 3
    g.setRow(1);
    w.RunClick(); // row 1: page 1's counter 1 stands below page 0's 3
}

} // namespace

class TestUndo : public QObject {
    Q_OBJECT
private:
    QStringList m_messages;

    // What holds after every undo.
    static void checkAfterUndo(const TVMSimulator& w, int executedRow)
    {
        QCOMPARE(w.WorkMemoryGrid->row(), executedRow);
        QCOMPARE(w.WorkMemoryGrid->selection().top, executedRow);
        QCOMPARE(w.LRUStack->itemIndex(), 0);
        QCOMPARE(w.FIFOStack->itemIndex(), -1);
        QVERIFY(!w.UnDoBtn->isEnabled());
        QCOMPARE(w.PageState->row(), w.selectedPage() + 1);
    }

private slots:
    void init()
    {
        m_messages.clear();
        SetMessageHook([this](MessageType, const QString& text) { m_messages.append(text); });
    }
    void cleanup() { SetMessageHook({}); }

    void undoAFault_data()
    {
        QTest::addColumn<int>("strategy");
        QTest::newRow("LRU") << int(Lru);
        QTest::newRow("LFU") << int(Lfu);
        QTest::newRow("FIFO") << int(Fifo);
    }
    void undoAFault()
    {
        QFETCH(int, strategy);
        TVMSimulator w;
        w.UpLoadSt->setItemIndex(strategy);
        loadProgram(w);
        QCOMPARE(w.WorkMemoryGrid->row(), 11);
        QCOMPARE(w.LFUStack->row(), 2);
        const QStringList before = tables(w);

        w.RunClick(); // page 4 faults
        const QStringList after = tables(w);
        QVERIFY(after != before);
        QVERIFY(w.UnDoBtn->isEnabled());
        w.UnDoBtn->click();
        QCOMPARE(tables(w), before);
        checkAfterUndo(w, 11);
        QCOMPARE(w.LFUStack->row(), 2);
        QCOMPARE(w.PageState->row(), 2);

        w.RunClick(); // the same step again, with the same victim
        QCOMPARE(tables(w), after);
        QCOMPARE(w.WorkMemoryGrid->row(), 12);
        QVERIFY(m_messages.isEmpty());
    }

    void undoAfterTwoRuns()
    {
        TVMSimulator w;
        loadProgram(w);
        w.RunClick(); // row 11, the fault
        const QStringList first = tables(w);
        w.RunClick(); // row 12
        QVERIFY(tables(w) != first);
        w.UnDoBtn->click();
        QCOMPARE(tables(w), first);
        checkAfterUndo(w, 12);
        // A second undo cannot be made: the button stays disabled.
        QTest::mouseClick(w.UnDoBtn, Qt::LeftButton);
        QCOMPARE(tables(w), first);
        QCOMPARE(w.WorkMemoryGrid->row(), 12);
    }

    void undoAfterTheEndOfTheFile()
    {
        TVMSimulator w;
        loadProgram(w);
        w.WorkMemoryGrid->setRow(59);
        const QStringList beforeLastStep = tables(w);
        w.RunClick(); // to row 60, the last
        const QStringList atEnd = tables(w);
        QVERIFY(atEnd != beforeLastStep);
        w.RunClick(); // the end of the file
        QCOMPARE(m_messages, QStringList{Texts::EndOfFile});
        QVERIFY(w.UnDoBtn->isEnabled());
        w.UnDoBtn->click();
        QCOMPARE(tables(w), atEnd);
        checkAfterUndo(w, 60);
    }

    void undoAfterLoad()
    {
        TVMSimulator w;
        loadProgram(w);
        const QStringList before = tables(w);
        w.RunClick(); // row 11, the fault
        w.LoadClick();
        QVERIFY(w.UnDoBtn->isEnabled()); // Load leaves the undo alone
        QVERIFY(tables(w) != before);
        w.UnDoBtn->click();
        QCOMPARE(tables(w), before);
        checkAfterUndo(w, 11);
    }
};

QTEST_MAIN(TestUndo)
#include "tst_undo.moc"
