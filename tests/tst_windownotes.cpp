// The notes of ours in the window's free places: the legend, the undo beside
// the history, the note under RND, the listing's row; and the explanation's
// and the figures' places. None of them covers a classic control, and each
// shows when it is meant to.
#include "features/ClockStrategy.h"
#include "features/CompareDialog.h"
#include "features/StatisticsBox.h"
#include "features/WindowNotes.h"
#include "model/SimParams.h"
#include "platform/RadioGroup.h"
#include "ui/Unit1.h"
#include "ui/VertGrid1.h"
#include "support/FeaturesTestSupport.h"
#include "support/MessageCatcher.h"
#include "support/Parameters.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QtTest>

class TestWindowNotes : public QObject {
    Q_OBJECT
private slots:
    // Inside the client area, clear of every control of the classic window
    // (the panels' sheets apart: the RND note stands over the empty one).
    void ourPlacesAreFree()
    {
        MessageCatcher messages;
        SimParams = TSimParams();
        TVMSimulator w;
        SimulatorFeatures& f = attachFeatures(w);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const QList<const QWidget*> classic{w.FilePanel, w.PagePanel, w.BitRun,  w.WorkMemoryGrid, w.PageState,
                                            w.SaveImageBtn, w.UpLoadSt, w.UnDoBtn, w.Label1, w.Label2,
                                            w.Label3, w.Label4, w.Label5, w.StackPanel};
        const QList<const QWidget*> ours{f.Notes->Legend, f.Notes->HistoryNote, f.Notes->RowIndicator, f.StatBox,
                                         f.StatBox->ExplanationBox};
        const QRect client = w.clientArea()->rect();
        for (const QWidget* o : ours) {
            QVERIFY2(client.contains(o->geometry()), qPrintable(o->objectName()));
            QVERIFY2(!o->geometry().intersects(f.Clock->Button->geometry()), qPrintable(o->objectName()));
            for (const QWidget* c : classic) {
                const bool tabStrip = o == f.Notes->RowIndicator && c == w.FilePanel;
                if (!tabStrip)
                    QVERIFY2(!o->geometry().intersects(c->geometry()),
                             qPrintable(o->objectName() + " over " + c->objectName()));
            }
        }
        // The row note stands in the listing's tab strip, above the listing.
        QVERIFY(f.Notes->RowIndicator->geometry().bottom() < w.WorkMemoryGrid->geometry().top());
        // The RND note only over the strategy panel's sheet area.
        QVERIFY(w.StackPanel->geometry().contains(f.Notes->RndNote->geometry()));
    }

    void notesFollowThePanelsAndTheStrategy_data()
    {
        QTest::addColumn<int>("item"); // of the strategy group; -1: CLOCK
        QTest::addColumn<bool>("rndNote");
        QTest::newRow("LRU") << 0 << false;
        QTest::newRow("LFU") << 1 << false;
        QTest::newRow("FIFO") << 2 << false;
        QTest::newRow("RND") << 3 << true;
        QTest::newRow("CLOCK") << -1 << false;
    }
    void notesFollowThePanelsAndTheStrategy()
    {
        QFETCH(int, item);
        QFETCH(bool, rndNote);
        MessageCatcher messages;
        SimParams = TSimParams();
        TVMSimulator w;
        SimulatorFeatures& f = attachFeatures(w);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        WindowNotes& n = *f.Notes;
        // Before the parameters: no tables, no notes.
        for (const QLabel* l : {n.Legend, n.HistoryNote, n.RndNote, n.RowIndicator})
            QVERIFY2(!l->isVisible(), qPrintable(l->objectName()));
        runParameterCommand(w, parameterTexts(6, 1, 1, 3, 1));
        QVERIFY(w.PagePanel->isVisible());
        w.LoadClick();
        if (item >= 0)
            w.UpLoadSt->setItemIndex(item);
        else
            f.Clock->Button->click();
        w.RunClick();
        QTRY_VERIFY(n.Legend->isVisible());
        QVERIFY(n.HistoryNote->isVisible());
        QCOMPARE(n.RndNote->isVisible(), rndNote);
        QVERIFY(n.Legend->text().contains("стр. загружена"));
        QVERIFY(n.HistoryNote->text().contains("стирает шаг из истории"));
        // The listing's row: the one selected, the rows in view.
        const TVertGrid& listing = *w.WorkMemoryGrid;
        QTRY_COMPARE(n.RowIndicator->text(), QString("Строка %1 из %2 · видны %3–%4")
                                                 .arg(listing.row())
                                                 .arg(listing.rowCount() - 1)
                                                 .arg(listing.topRow())
                                                 .arg(listing.topRow() + listing.visibleRowCount() - 1));
        // The reset hides the tables and the notes with them.
        w.Erase1Click();
        QTRY_VERIFY(!n.Legend->isVisible());
        QVERIFY(!n.RndNote->isVisible());
        QVERIFY(!n.HistoryNote->isVisible());
    }

    // LFU's and AGING's conventions where their figures are shown.
    void conventionsBesideTheFigures()
    {
        SimParams = TSimParams();
        TVMSimulator w;
        SimulatorFeatures& f = attachFeatures(w);
        const QString lfuTab = w.StackPanel->tabToolTip(w.StackPanel->indexOf(w.LFUStackPanel));
        QVERIFY(lfuTab.contains("принадлежит кадру"));
        QVERIFY(lfuTab.contains("наследует"));
        const QString note = f.CompareDialog->ConventionsNote->text();
        QVERIFY(note.contains("LFU") && note.contains("наследует"));
        QVERIFY(note.contains("AGING") && note.contains("больше прерываний, чем LRU"));
        // The classic texts stay.
        QCOMPARE(w.StackPanel->tabText(w.StackPanel->indexOf(w.LFUStackPanel)), QString("LFU Стек"));
    }
};

QTEST_MAIN(TestWindowNotes)
#include "tst_windownotes.moc"
