// The main window: its state at start, the command states through
// acceptance, cancel, Load, run, undo and reset, the strategy tabs and what
// the reset clears.
#include "model/SimParams.h"
#include "platform/FilteredEdit.h"
#include "platform/ListBox.h"
#include "platform/RadioGroup.h"
#include "model/Random.h"
#include "features/StartHint.h"
#include "features/StatisticsBox.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/VertGrid1.h"
#include "support/FeaturesTestSupport.h"
#include "support/MessageCatcher.h"
#include "support/Parameters.h"
#include "support/ProgramTexts.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

#include <optional>

namespace {

// What a user could see and press at one moment, read in one go so that a test can compare the
// whole state after each command.
struct States {
    bool panels, grids, load, run, undo;
};

States statesOf(const TVMSimulator& w)
{
    // The three tab panels are shown and hidden together, so one flag stands for them all and the
    // assertion catches a panel that falls out of step in debug builds. isVisible() is also false
    // while the window itself is hidden, so a test has to show the window before it reads the
    // state.
    const bool panels = w.FilePanel->isVisible();
    Q_ASSERT(panels == w.PagePanel->isVisible() && panels == w.StackPanel->isVisible());
    const bool grids = w.WorkMemoryGrid->isVisible();
    Q_ASSERT(grids == w.PageState->isVisible());
    // The menu item and the big button start the same command; one flag can report both because
    // they must be switched together.
    Q_ASSERT(w.Run->isEnabled() == w.BitRun->isEnabled());
    return {panels, grids, w.Load->isEnabled(), w.Run->isEnabled(), w.UnDoBtn->isEnabled()};
}

// A macro and not a function, because a failing QCOMPARE returns from the function it stands in:
// here that ends the test itself and reports the line of the test. The do/while makes it one
// statement that takes a semicolon.
#define COMPARE_STATES(w, p, g, l, r, u)                                                                \
    do {                                                                                               \
        const States s = statesOf(w);                                                                  \
        QCOMPARE(s.panels, p);                                                                         \
        QCOMPARE(s.grids, g);                                                                          \
        QCOMPARE(s.load, l);                                                                           \
        QCOMPARE(s.run, r);                                                                            \
        QCOMPARE(s.undo, u);                                                                           \
    } while (false)

} // namespace

class TestWindow : public QObject {
    Q_OBJECT
private:
    QStringList m_messages;
    std::optional<MessageCatcher> m_catcher; // the messages of the test function

private slots:
    void init()
    {
        // The list outlives the catcher and is shared by all test functions, so it is emptied
        // here; otherwise texts left from one test would fail the next one's check that there were
        // none.
        m_messages.clear();
        m_catcher.emplace(m_messages);
        // A fixed seed before each test function, so that a result does not depend on which tests
        // ran earlier.
        SeedRandom(7);
    }
    // QtTest calls this after a failed test function too, so a catcher does not reach into the
    // next one.
    void cleanup() { m_catcher.reset(); }

    void startState()
    {
        TVMSimulator w;
        attachFeatures(w);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.windowTitle(), Texts::WindowTitle);
        // The outer size, frame included: the window shrinks its inner size on the first show to
        // arrive at it.
        QCOMPARE(w.frameGeometry().size(), QSize(690, 637));
        COMPARE_STATES(w, false, false, false, false, false);
        QVERIFY(w.Simparameters1->isEnabled() && w.Erase1->isEnabled() && w.About->isEnabled()
                && w.Quit1->isEnabled() && w.SaveImageBtn->isEnabled() && w.UpLoadSt->isEnabled());
        QCOMPARE(w.UpLoadSt->itemIndex(), 0);
        QCOMPARE(w.BitRun->text(), QString("Выполнение"));
        QVERIFY(!w.BitRun->icon().isNull());
        QCOMPARE(w.Label4->text(), QString("хотите исполнить и  нажав"));
        QCOMPARE(w.Label5->text(), QString("кнопку \"Выполнение\""));
        // The menu bar: the window's own items first, one submenu, the rest
        // act at once, only Load and Run with keys; after them the
        // features' menus. The texts as they read, without the mnemonics.
        const QList<QAction*> bar = w.menuBar()->actions();
        QStringList captions;
        for (const QAction* a : bar) {
            captions << shownText(a);
            // Compares two truths: the shortcut must be empty exactly when the action is neither
            // Load nor Run, so a missing key and a surplus one both fail.
            QVERIFY(a->shortcut().isEmpty() == (a != w.Load && a != w.Run));
        }
        QCOMPARE(captions.mid(0, 5), (QStringList{"Инициализация", "Загрузка", "Выполнение", "Авторы", "Выход"}));
        QCOMPARE(captions.mid(5), (QStringList{"Прогон", "Вид", "Задание", "Справка", "Язык / Language"}));
        QVERIFY(bar[0]->menu());
        // menu() is null for an action that opens no submenu; items 1 to 4 are the window's plain
        // commands.
        for (int i = 1; i < 5; ++i)
            QVERIFY(!bar[i]->menu());
        for (int i = 5; i < bar.size(); ++i)
            QVERIFY(bar[i]->menu());
        // Every control sits where the layout puts it, in client coordinates.
        QCOMPARE(w.WorkMemoryGrid->geometry(), QRect(8, 39, 449, 226));
        QCOMPARE(w.PageState->geometry(), QRect(20, 308, 285, 245));
        QCOMPARE(w.UpLoadSt->geometry(), QRect(476, 292, 121, 165));
        QCOMPARE(w.WorkMemoryGrid->Titles().toList(), Texts::ListingTitles);
        QCOMPARE(w.PageState->Labels().toList(), (QStringList{"Вирт. адрес(DISK)", " ", " ", " ", " "}));
    }

    void commandStates()
    {
        TVMSimulator w;
        attachFeatures(w);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));

        runParameterCommand(w, {}); // cancelled: nothing changes
        COMPARE_STATES(w, false, false, false, false, false);

        runParameterCommand(w, {"7", "30", "10", "4", "5"});
        COMPARE_STATES(w, true, true, true, false, false);
        // Both parameter sets in this test fit ten rows per page and unit of the last text, plus
        // the title row: 7 * 5 * 10 + 1 = 351 here, and 9 * 1 * 10 + 1 = 91 further down.
        QCOMPARE(w.WorkMemoryGrid->rowCount(), 351);
        // Still the title and one empty row: accepting the parameters does not fill the page
        // table.
        QCOMPARE(w.PageState->rowCount(), 2);
        QCOMPARE(w.focusWidget(), static_cast<QWidget*>(w.WorkMemoryGrid));

        // The command handlers are called directly and not through their menu items, so the test
        // decides the order whatever is enabled.
        w.LoadClick();
        COMPARE_STATES(w, true, true, true, true, false);
        w.RunClick();
        COMPARE_STATES(w, true, true, true, true, true);
        // One undo turns the button off again, and the run that follows turns it back on.
        w.UnDoBtnClick();
        COMPARE_STATES(w, true, true, true, true, false);
        w.RunClick();
        w.LoadClick(); // Load leaves the undo button alone
        COMPARE_STATES(w, true, true, true, true, true);

        runParameterCommand(w, {}); // cancel again: the loaded program stays
        COMPARE_STATES(w, true, true, true, true, true);

        // A new parameter set: fresh listing, Load enabled, run and undo off.
        const QString before = w.WorkMemoryGrid->cell(2, 5);
        runParameterCommand(w, {"9", "3", "2", "3", "1"});
        COMPARE_STATES(w, true, true, true, false, false);
        QCOMPARE(w.WorkMemoryGrid->rowCount(), 91);
        Q_UNUSED(before);

        w.LoadClick();
        w.RunClick();
        w.Erase1Click();
        // The reset hides the panels but leaves the two grids on show, so the first two flags
        // differ here.
        COMPARE_STATES(w, false, true, false, false, false);
        QVERIFY(m_messages.isEmpty());
    }

    void firstSteps()
    {
        // Until there is a listing the window says where to begin, and the
        // statistics box always names the next command that is enabled.
        TVMSimulator w;
        SimulatorFeatures& f = attachFeatures(w);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // Flushes the statistics before reading, so that the text belongs to the command just
        // given and not to an earlier state.
        const auto explanation = [&f] {
            f.flushStatistics();
            return f.StatBox->Explanation->text();
        };
        const QString parameters = "Задайте параметры: «Инициализация → Параметры Симулятора…» (Ctrl+N).";
        const QString load = "Загрузите программу командой «Загрузка» (Ctrl+L).";
        QVERIFY(f.StartText->isVisible());
        // The hint takes exactly the place of the listing's panel, which is hidden until the
        // parameters are accepted.
        QCOMPARE(f.StartText->geometry(), w.FilePanel->geometry());
        for (const char* step : {"Инициализация → Параметры Симулятора…", "«Загрузка»", "«Выполнение»"})
            QVERIFY2(f.StartText->text().contains(QString::fromUtf8(step)), step);
        QCOMPARE(explanation(), parameters);

        runParameterCommand(w, {}); // cancelled
        QVERIFY(f.StartText->isVisible());
        QCOMPARE(explanation(), parameters);

        runParameterCommand(w, {"7", "30", "10", "4", "5"});
        QVERIFY(!f.StartText->isVisible());
        QCOMPARE(explanation(), load);
        w.LoadClick();
        // After a load the box explains what the load did; the prompt for the next command gives
        // way to it.
        QVERIFY(explanation().startsWith("Загрузка:"));

        w.Erase1Click();
        QVERIFY(!f.StartText->isVisible()); // the emptied listing is on show
        QCOMPARE(explanation(), parameters);
        runParameterCommand(w, {"9", "3", "2", "3", "1"});
        QCOMPARE(explanation(), load);
    }

    void parameterTooltips()
    {
        // Each edit of the parameter dialog explains its number and range.
        TVMSimulator w;
        attachFeatures(w);
        // The window's constructor creates the dialog, so its edits can be read without opening
        // it.
        const TSimParamDialog* d = w.SimParamDialog;
        const QList<QPair<const QLineEdit*, QString>> edits = {
            {d->FileSize, "от 1 до 6553"}, {d->NumJumps, "от 1 до 65535"}, {d->NumAcces, "от 1 до 65535"},
            {d->SharedPhPages, "от 1 до 65535"}, {d->PageSize, "от 1 до 65"}};
        for (const auto& [edit, range] : edits) {
            const QString tip = edit->toolTip();
            QVERIFY2(tip.contains(range), qPrintable(edit->objectName() + ": " + tip));
            QVERIFY2(!tip.contains("  ") && !tip.contains("OS"), qPrintable(tip));
        }
        QVERIFY(d->SharedPhPages->toolTip().contains("кадров"));
    }

    void strategyTabs_data()
    {
        // The index serves both as the item of the strategy group and as the number of the tab;
        // RND is item 3 and has no tab.
        QTest::addColumn<int>("index");
        QTest::newRow("LRU") << 0;
        QTest::newRow("LFU") << 1;
        QTest::newRow("FIFO") << 2;
        QTest::newRow("RND") << 3;
    }
    void strategyTabs()
    {
        QFETCH(int, index);
        TVMSimulator w;
        attachFeatures(w);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        runParameterCommand(w, {"7", "30", "10", "4", "5"});
        // LRU is already chosen in a new window. Going through RND first hides every tab, so the
        // LRU row too tests a real change.
        w.UpLoadSt->setItemIndex(3); // from RND (nothing shown) ...
        w.UpLoadSt->setItemIndex(index); // ... to the chosen strategy
        QWidget* sheets[] = {w.LRUStackPanel, w.LFUStackPanel, w.FIFOStackPanel};
        QWidget* lists[] = {w.LRUStack, w.LFUStack, w.FIFOStack};
        // With index 3 no i matches, so the RND row expects all three sheets and their lists to be
        // hidden.
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(w.StackPanel->isTabVisible(i), i == index);
            QCOMPARE(sheets[i]->isVisible(), i == index);
            QCOMPARE(lists[i]->isVisible(), i == index);
        }
    }

    void resetClearsWhatItShould()
    {
        TVMSimulator w;
        attachFeatures(w);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        runParameterCommand(w, {"7", "30", "10", "4", "5"});
        w.LoadClick();
        w.RunClick();
        w.RunClick();
        // Chooses something other than the first strategy, so that the check after the reset can
        // tell a kept choice from one put back to the start.
        w.UpLoadSt->setItemIndex(2);
        // Copies taken before the reset, since these two lists are expected to come through it
        // unchanged.
        const QStringList fifo = w.FIFOStack->items();
        const QStringList lfu = w.LFUStack->cols(1).toList();

        w.Erase1Click();

        // The reset zeroes the page and instruction counts but keeps the number of accesses, the
        // 10 entered above.
        QCOMPARE(int(SimParams.VirtualPages), 0);
        QCOMPARE(int(SimParams.InstructionCount), 0);
        QCOMPARE(int(SimParams.Accesses), 10);
        for (TVertGrid* g : {w.WorkMemoryGrid, w.PageState}) {
            QVERIFY(g->isVisible());
            QCOMPARE(g->rowCount(), 2);
            for (int c = 0; c < g->colCount(); ++c)
                QVERIFY(g->cell(c, 1).isEmpty());
            QVERIFY(!g->cell(0, 0).isEmpty()); // titles kept
        }
        // Of the three strategy lists the reset empties the LRU one alone; the other two keep
        // their contents behind the hidden panel.
        QCOMPARE(w.LRUStack->count(), 0);
        QCOMPARE(w.FIFOStack->items(), fifo);
        QCOMPARE(w.LFUStack->cols(1).toList(), lfu);
        QCOMPARE(w.UpLoadSt->itemIndex(), 2);
        COMPARE_STATES(w, false, true, false, false, false);
        // The dialog still offers the texts entered before the reset.
        QCOMPARE(w.SimParamDialog->FileSize->text(), QString("7"));
    }
};

// Supplies main() with an application object and runs the private slots as tests. The include
// after it is needed because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(TestWindow)
#include "tst_window.moc"
