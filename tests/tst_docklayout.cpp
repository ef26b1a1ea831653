// The window with the log and the check mode both open on the screens
// students have: every control inside the screen, the classic controls where
// they were, the log's columns all in view and the check panel's answers
// whole. The offscreen platform is given three screens side by side
// (1024 × 768, 1366 × 768, 1920 × 1080); each row puts the window on one.
#include "features/DockArrangement.h"
#include "features/KnowledgeCheck.h"
#include "features/RunLog.h"
#include "features/RunLogPanel.h"
#include "features/StatisticsBox.h"
#include "model/SimParams.h"
#include "ui/Unit1.h"
#include "ui/VertGrid1.h"
#include "support/FeaturesTestSupport.h"
#include "support/MessageCatcher.h"
#include "support/Parameters.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QScreen* screenOfSize(const QSize& size)
{
    for (QScreen* s : QGuiApplication::screens())
        if (s->geometry().size() == size)
            return s;
    return nullptr;
}

// The controls a user sees: every visible widget of the window that has an
// area, in screen coordinates; of a dock behind the tab in front, nothing.
QList<QPair<QString, QRect>> shownControls(const QWidget& window, const QWidget* behind)
{
    QList<QPair<QString, QRect>> out;
    for (const QWidget* c : window.findChildren<QWidget*>()) {
        if (!c->isVisible() || c->isWindow() || c->width() <= 0 || c->height() <= 0)
            continue;
        if (behind && (c == behind || behind->isAncestorOf(c)))
            continue;
        const QString name = c->objectName().isEmpty() ? QString::fromLatin1(c->metaObject()->className())
                                                       : c->objectName();
        out.append({name, QRect(c->mapToGlobal(QPoint(0, 0)), c->size())});
    }
    return out;
}

// A button whose text and indicator fit the width it has.
bool whole(const QAbstractButton* b)
{
    return b->isVisible() && b->sizeHint().width() <= b->width();
}

} // namespace

class TestDockLayout : public QObject {
    Q_OBJECT
private slots:
    void bothDocksInsideTheScreen_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<bool>("logFirst"); // the log opened before the check mode
        QTest::addColumn<bool>("tabbed");
        QTest::newRow("1024 × 768, the log first") << QSize(1024, 768) << true << true;
        QTest::newRow("1024 × 768, the check mode first") << QSize(1024, 768) << false << true;
        QTest::newRow("1366 × 768, the log first") << QSize(1366, 768) << true << true;
        QTest::newRow("1366 × 768, the check mode first") << QSize(1366, 768) << false << true;
        QTest::newRow("1920 × 1080: side by side") << QSize(1920, 1080) << true << false;
    }
    void bothDocksInsideTheScreen()
    {
        QFETCH(QSize, screen);
        QFETCH(bool, logFirst);
        QFETCH(bool, tabbed);
        MessageCatcher messages;
        QScreen* on = screenOfSize(screen);
        QVERIFY(on);
        SimParams = TSimParams();
        TVMSimulator w;
        SimulatorFeatures& f = attachFeatures(w);
        w.setScreen(on);
        const QRect area = on->availableGeometry();
        w.move(area.center() - QPoint(w.width() / 2, w.height() / 2));
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        runParameterCommand(w, parameterTexts(6, 1, 1, 3, 1));
        QVERIFY(w.PagePanel->isVisible());
        w.LoadClick();
        w.RunClick();

        const QSize client = w.clientArea()->size();
        const QPoint listing = w.WorkMemoryGrid->mapTo(&w, QPoint(0, 0));
        const QRect box = f.StatBox->geometry();
        QAction* log = f.LogPanel->showAction();
        QAction* check = f.Check->modeAction();
        (logFirst ? log : check)->trigger();
        (logFirst ? check : log)->trigger();
        QVERIFY(f.LogPanel->showAction()->isChecked() && f.Check->active());
        QCOMPARE(f.Docks->tabbed(), tabbed);
        QTRY_VERIFY(area.contains(w.frameGeometry()));
        QTRY_COMPARE(w.clientArea()->size(), client);
        QCOMPARE(w.WorkMemoryGrid->mapTo(&w, QPoint(0, 0)), listing);
        QCOMPARE(f.StatBox->geometry(), box);

        // Each dock in front in turn (both at once when side by side).
        QDockWidget* const docks[] = {f.LogPanel, f.Check};
        for (QDockWidget* front : docks) {
            QDockWidget* behind = nullptr;
            if (tabbed) {
                behind = front == docks[0] ? docks[1] : docks[0];
                front->raise();
                QTRY_VERIFY(area.contains(QRect(front->mapToGlobal(QPoint(0, 0)), front->size())));
            }
            QVERIFY(front->isVisible());
            for (const auto& [name, rect] : shownControls(w, behind))
                QVERIFY2(area.contains(rect), qPrintable(QStringLiteral("%1 at %2,%3 %4×%5 is off the screen")
                                                             .arg(name)
                                                             .arg(rect.x())
                                                             .arg(rect.y())
                                                             .arg(rect.width())
                                                             .arg(rect.height())));
            const QRect dock(front->mapToGlobal(QPoint(0, 0)), front->size());
            QVERIFY(dock.left() >= w.clientArea()->mapToGlobal(QPoint(client.width(), 0)).x());
        }

        // The log: every column in view, none scrolled off or squeezed away.
        QTableView* view = f.LogPanel->View;
        if (tabbed)
            f.LogPanel->raise();
        QTRY_VERIFY(area.contains(QRect(view->mapToGlobal(QPoint(0, 0)), view->size())));
        QCOMPARE(view->horizontalScrollBar()->maximum(), 0);
        int columns = 0;
        for (int c = 0; c < RunLog::ColumnCount; ++c) {
            QVERIFY(!view->isColumnHidden(c));
            QVERIFY2(view->columnWidth(c) >= 16, qPrintable(QString::number(c)));
            columns += view->columnWidth(c);
        }
        QVERIFY(columns <= view->viewport()->width());
        // Numbers whole in their columns.
        const QFontMetrics metrics(view->font());
        for (int c : {int(RunLog::StepColumn), int(RunLog::PageColumn), int(RunLog::FrameColumn)})
            QVERIFY(metrics.horizontalAdvance(QStringLiteral("999")) < view->columnWidth(c));

        // The check mode: its answers whole.
        if (tabbed)
            f.Check->raise();
        QTRY_VERIFY(area.contains(QRect(f.Check->mapToGlobal(QPoint(0, 0)), f.Check->size())));
        QTRY_VERIFY(f.Check->ReferenceBox[1]->isVisible());
        for (int i = 0; i < 2; ++i) {
            if (!f.Check->ReferenceBox[std::size_t(i)]->isVisible())
                continue;
            QVERIFY(whole(f.Check->HitButton[std::size_t(i)]));
            QVERIFY(whole(f.Check->FaultButton[std::size_t(i)]));
            const QComboBox* victim = f.Check->VictimBox[std::size_t(i)];
            QVERIFY(victim->x() + victim->width() <= f.Check->ReferenceBox[std::size_t(i)]->width());
        }

        // Closed again: the window as it was.
        log->trigger();
        check->trigger();
        QTRY_COMPARE(w.frameGeometry().size(), QSize(690, 637));
        QTRY_COMPARE(w.clientArea()->size(), client);
    }
};

// The three screens exist before the application does.
int main(int argc, char** argv)
{
    QTemporaryDir folder;
    const QString config = folder.filePath(QStringLiteral("screens.json"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly))
        return 1;
    file.write(R"({"windowFrameMargins": false, "screens": [
        {"name": "small", "x": 0, "y": 0, "width": 1024, "height": 768, "logicalDpi": 96, "dpr": 1},
        {"name": "laptop", "x": 1024, "y": 0, "width": 1366, "height": 768, "logicalDpi": 96, "dpr": 1},
        {"name": "desk", "x": 2390, "y": 0, "width": 1920, "height": 1080, "logicalDpi": 96, "dpr": 1}]})");
    file.close();
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + QFile::encodeName(config));
    QApplication app(argc, argv);
    TestDockLayout test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_docklayout.moc"
