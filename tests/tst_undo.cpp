// The one-step undo: the snapshot every run command takes and its restore.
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
#include <QPushButton>
#include <QtTest>

#include <optional>
#include <random>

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

// Everything the undo gives back: the tables, the current rows, the lists'
// current items.
QStringList undoState(const TVMSimulator& w)
{
    QStringList state = tables(w);
    state << QString("listing row %1, selection %2..%3")
                 .arg(w.WorkMemoryGrid->row())
                 .arg(w.WorkMemoryGrid->selection().top)
                 .arg(w.WorkMemoryGrid->selection().bottom)
          << QString("lists' current items %1 %2").arg(w.LRUStack->itemIndex()).arg(w.FIFOStack->itemIndex())
          << QString("selected page %1").arg(w.selectedPage());
    return state;
}

// The first line where two states differ, or "".
QString firstDifference(const QStringList& a, const QStringList& b)
{
    for (qsizetype i = 0; i < std::min(a.size(), b.size()); ++i) {
        if (a.at(i) != b.at(i))
            return QString("line %1: '%2' now '%3'").arg(i).arg(a.at(i), b.at(i));
    }
    return a.size() == b.size() ? QString() : QString("%1 lines now %2").arg(a.size()).arg(b.size());
}

} // namespace

class TestUndo : public QObject {
    Q_OBJECT
private:
    QStringList m_messages;
    std::optional<MessageCatcher> m_catcher; // the messages of the test function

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
        m_catcher.emplace(m_messages);
    }
    void cleanup() { m_catcher.reset(); }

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

    // Long seeded runs under every strategy of the group, at sizes where a
    // step moves many rows of the LFU table: every undo gives back the
    // tables as they were before the step, cell for cell, with the executed
    // row selected, the LRU list's first item current and none of FIFO's.
    void undoAnywhereInALongRun_data()
    {
        QTest::addColumn<QStringList>("texts"); // pages, jumps, accesses, frames, KB
        QTest::addColumn<int>("seed");
        QTest::addColumn<int>("steps");
        QTest::newRow("6 pages, 3 frames") << parameterTexts(6, 10, 10, 3, 1) << 1 << 300;
        QTest::newRow("60 pages, 40 frames") << parameterTexts(60, 100, 100, 40, 1) << 2 << 300;
        QTest::newRow("300 pages, 250 frames") << parameterTexts(300, 400, 400, 250, 1) << 3 << 200;
        QTest::newRow("one frame, 2 KB") << parameterTexts(5, 10, 10, 1, 2) << 4 << 200;
    }
    void undoAnywhereInALongRun()
    {
        QFETCH(QStringList, texts);
        QFETCH(int, seed);
        QFETCH(int, steps);
        SeedRandom(std::uint64_t(seed));
        std::mt19937 rng{std::uint32_t(seed)};
        const auto pick = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
        TVMSimulator w;
        newProgram(w, texts);
        w.LoadClick();
        TVertGrid& g = *w.WorkMemoryGrid;
        int undos = 0;
        for (int i = 0; i < steps; ++i) {
            if (pick(0, 9) == 0)
                w.UpLoadSt->setItemIndex(pick(0, 3));
            if (pick(0, 6) == 0 || !m_messages.isEmpty()) {
                m_messages.clear();
                g.setRow(pick(1, g.rowCount() - 1));
            }
            const int row = g.row();
            QStringList before = undoState(w);
            w.RunClick();
            if (pick(0, 2) == 0) {
                w.UnDoBtn->click();
                ++undos;
                // The undo's own current items and rows.
                before[before.size() - 2] = QString("lists' current items 0 -1");
                before[before.size() - 3] =
                    QString("listing row %1, selection %1..%1").arg(row);
                const QString d = firstDifference(before, undoState(w));
                QVERIFY2(d.isEmpty(), qPrintable(QString("undo of step %1: %2").arg(i).arg(d)));
                checkAfterUndo(w, row);
            }
        }
        QVERIFY(undos > steps / 5);
        ReleaseRandomSeed();
    }

    // What comes between the step and its undo changes nothing in what the
    // undo gives back: another strategy, another listing row, a Load, two.
    void undoAfterAnotherCommand_data()
    {
        QTest::addColumn<QString>("between");
        QTest::newRow("nothing") << QString();
        QTest::newRow("another strategy") << QString("strategy");
        QTest::newRow("another row") << QString("row");
        QTest::newRow("Load") << QString("load");
        QTest::newRow("two Loads") << QString("load load");
        QTest::newRow("strategy, row and Load") << QString("strategy row load");
    }
    void undoAfterAnotherCommand()
    {
        QFETCH(QString, between);
        TVMSimulator w;
        newProgram(w, parameterTexts(40, 60, 60, 30, 1));
        w.LoadClick();
        for (int i = 0; i < 25; ++i)
            w.RunClick();
        const int row = w.WorkMemoryGrid->row();
        const QStringList before = tables(w);
        w.RunClick();
        for (const QString& command : between.split(' ', Qt::SkipEmptyParts)) {
            if (command == "strategy")
                w.UpLoadSt->setItemIndex(2);
            else if (command == "row")
                w.WorkMemoryGrid->setRow(3);
            else if (command == "load")
                w.LoadClick();
        }
        QVERIFY(w.UnDoBtn->isEnabled());
        w.UnDoBtn->click();
        QCOMPARE(firstDifference(before, tables(w)), QString());
        checkAfterUndo(w, row);
    }

    // The snapshot value: a restore of a capture changes nothing, a capture
    // after a restore gives the snapshot back, and a snapshot many steps old
    // brings back the tables of its time, current rows and items included.
    void snapshotRoundTrip()
    {
        TVMSimulator w;
        newProgram(w, parameterTexts(80, 120, 120, 50, 1));
        w.UpLoadSt->setItemIndex(1);
        w.LoadClick();
        for (int i = 0; i < 7; ++i)
            w.RunClick();
        const QStringList then = undoState(w);
        const TableSnapshot s = w.captureTables();
        w.restoreTables(s);
        QCOMPARE(firstDifference(then, undoState(w)), QString());
        for (int i = 0; i < 60; ++i) {
            if (i % 9 == 0)
                w.WorkMemoryGrid->setRow(1 + (i * 37) % (w.WorkMemoryGrid->rowCount() - 1));
            w.UpLoadSt->setItemIndex(i % 3);
            w.RunClick();
        }
        w.FIFOStack->setItemIndex(4);
        QVERIFY(undoState(w) != then);
        w.restoreTables(s);
        QCOMPARE(firstDifference(then, undoState(w)), QString());
        const TableSnapshot again = w.captureTables();
        QCOMPARE(again.UndoRow, s.UndoRow);
        QCOMPARE(again.SavedLru, s.SavedLru);
        QCOMPARE(again.SavedFifo, s.SavedFifo);
        QCOMPARE(again.SavedLruItem, s.SavedLruItem);
        QCOMPARE(again.SavedFifoItem, s.SavedFifoItem);
        QCOMPARE(again.SavedPageNumbers, s.SavedPageNumbers);
        QCOMPARE(again.SavedPageStates, s.SavedPageStates);
        QCOMPARE(again.SavedPageFrames, s.SavedPageFrames);
        QCOMPARE(again.SavedPageRow, s.SavedPageRow);
        QCOMPARE(again.SavedLfuCounters, s.SavedLfuCounters);
        QCOMPARE(again.SavedLfuFrames, s.SavedLfuFrames);
        QCOMPARE(again.SavedLfuRow, s.SavedLfuRow);
        // The run goes on from there as it did.
        w.RunClick();
        QVERIFY(w.UnDoBtn->isEnabled());
        w.UnDoBtn->click();
        QCOMPARE(tables(w), then.mid(0, tables(w).size()));
    }

    // An empty text of a snapshot comes back as one blank, and a row the
    // snapshot does not reach as empty, as the undo has always refilled a
    // column; the rows from the row count on are left alone.
    void restoreFillsColumnsAsTheUndoAlwaysHas()
    {
        TVMSimulator w;
        loadProgram(w);
        TableSnapshot s = w.captureTables();
        s.SavedPageFrames[3] = QString();
        s.SavedLfuCounters.resize(2);
        w.PageState->setCell(0, w.PageState->rowCount(), QStringLiteral("beyond"));
        w.restoreTables(s);
        QCOMPARE(w.PageState->cell(2, 3), QString(" "));
        QCOMPARE(w.LFUStack->cell(0, 1), s.SavedLfuCounters.at(1));
        QCOMPARE(w.LFUStack->cell(0, 2), QString());
        QCOMPARE(w.LFUStack->cell(1, 2), s.SavedLfuFrames.at(2));
        QCOMPARE(w.PageState->cell(0, w.PageState->rowCount()), QString("beyond"));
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
