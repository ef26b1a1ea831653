#include "features/SimulatorFeatures.h"

#include "features/Autoplay.h"
#include "features/ClockStrategy.h"
#include "features/CompareDialog.h"
#include "features/ExamAids.h"
#include "features/DockArrangement.h"
#include "features/FramePages.h"
#include "features/HelpWindow.h"
#include "features/KeyboardAccess.h"
#include "features/KnowledgeCheck.h"
#include "features/LanguageMenu.h"
#include "features/PageHighlight.h"
#include "features/RunHistory.h"
#include "features/RunLogPanel.h"
#include "features/RunReport.h"
#include "features/StartHint.h"
#include "features/StatisticsBox.h"
#include "features/TaskFiles.h"
#include "features/WindowNotes.h"
#include "model/SimParams.h"
#include "platform/ErrorHandler.h"
#include "io/Language.h"
#include "ui/Unit1.h"
#include "ui/VertGrid1.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>

SimulatorFeatures::SimulatorFeatures(TVMSimulator& window) : QObject(&window), m_window(window)
{
    setObjectName(QStringLiteral("SimulatorFeatures"));
    QWidget* client = window.clientArea();

    // The figures below the page table and the strategy panel; the
    // explanation of the last step below the strategy group, in the window's
    // free lower right corner, its whole height; its button last in the tab
    // order.
    StatBox = new StatisticsBox(client);
    StatBox->setObjectName(QStringLiteral("StatBox"));
    StatBox->setGeometry(11, 569, 455, 46);
    StatBox->ExplanationBox->setGeometry(470, 480, 216, 133);
    QWidget::setTabOrder(window.UnDoBtn, StatBox->CompareBtn);
    CompareDialog = new TCompareDialog(&window);
    // In the listing's place, while there is no listing.
    StartText = new StartHint(window.WorkMemoryGrid, window.FilePanel->geometry(), client);
    Highlight = new PageHighlight(window);
    // The page in each frame of the LRU, LFU and FIFO tabs.
    Pages = new FramePages(window);
    // After the window's own handler of the strategy group.
    Clock = new ClockStrategy(window);

    subscribe();
    refreshStatistics();
    // The log refreshes itself after the recorder's connections above.
    LogPanel = new RunLogPanel(window, m_recorder);
    Help = new HelpWindow(&window);
    addMenus();
    // The features that put their commands into "Прогон" come after it.
    // Autoplay and "До прерывания", right of the strategy group; it also
    // tells the statistics box when the run goes round in circles.
    Play = new Autoplay(window, *StatBox, *RunMenu, Clock);
    // The history of the run, beside the undo; its commands after autoplay's.
    History = new RunHistory(window, *Clock, *RunMenu);
    // A move in the history brings the record and the watch for circles
    // back to the step before the one it announces.
    connect(History, &RunHistory::rewinding, this, [this](int step) {
        // Both are asked, so that neither stays behind when the other refuses
        // (the move then announces every step from the Load).
        const bool recorded = m_recorder.rewind(step);
        const bool watched = Play->rewind(step);
        if (!recorded || !watched)
            History->refuseRewind();
        refreshStatistics();
    });
    // What a move back set aside comes back with a move forward; a command
    // that is not the history's own announcement drops it.
    const auto newCommand = [this] {
        if (!History->moving()) {
            m_recorder.dropFuture();
            Play->dropFuture();
        }
    };
    connect(&window, &TVMSimulator::simulationReset, this, newCommand);
    connect(&window, &TVMSimulator::runLoaded, this, newCommand);
    connect(&window, &TVMSimulator::commandStarted, this, newCommand);
    connect(&window, &TVMSimulator::commandUndone, this, newCommand);
    // The check mode tells the history's announcements from new commands.
    Check = new KnowledgeCheck(window, m_recorder, *StatBox, *History, *TaskMenu);
    // The log and the check mode widen the window, side by side or as tabs
    // of one column where the screen is narrow.
    Docks = new DockArrangement(window);
    Docks->add({LogPanel, LogPanel->fullWidth(), RunLogPanel::MinimumWidth,
                [this](int width) { LogPanel->setDockWidth(width); }});
    Docks->add({Check, KnowledgeCheck::DockWidth, KnowledgeCheck::DockWidth,
                [this](int width) { Check->setDockWidth(width); }});
    // The report names the score while the check mode is on.
    Report->setScoreText([this] { return Check->active() ? Check->scoreText() : QString(); });
    // The exam's hold on the aids, the history and the undo.
    Exam = new ExamAids(window, *Check, m_recorder, *StatBox, *Pages, *LogPanel, *History);
    Tasks->setCheck(Check);
    // The legend, the undo beside the history, the note under RND.
    Notes = new WindowNotes(window);
    // Keep this last: the mnemonics, the keys and the Tab order cover every
    // menu item and control created above.
    Keys = new KeyboardAccess(window, StatBox->CompareBtn);
}

void SimulatorFeatures::addMenus()
{
    // After the window's own items, which keep their places.
    QMenuBar* bar = m_window.menuBar();
    // The commands that move through a run: autoplay, the history.
    RunMenu = bar->addMenu(tr("Прогон"));
    RunMenu->setObjectName(QStringLiteral("RunMenu"));
    ViewMenu = bar->addMenu(tr("Вид"));
    ViewMenu->setObjectName(QStringLiteral("ViewMenu"));
    ViewMenu->addAction(LogPanel->showAction());
    // The classroom: task files, the trace, the report, the check mode.
    TaskMenu = bar->addMenu(tr("Задание"));
    TaskMenu->setObjectName(QStringLiteral("TaskMenu"));
    Tasks = new TaskFiles(m_window, *Clock, m_recorder, *TaskMenu);
    TaskMenu->addSeparator();
    Report = new RunReport(m_window, *this, *TaskMenu);
    HelpMenu = bar->addMenu(tr("Справка"));
    HelpMenu->setObjectName(QStringLiteral("HelpMenu"));
    HelpAction = Help->addOpenAction(*HelpMenu); // "Руководство пользователя"
    HelpAction->setObjectName(QStringLiteral("HelpConventions"));
    HelpAction->setShortcut(QKeySequence(Qt::Key_F1));
    connect(HelpAction, &QAction::triggered, this, Guarded([this] { Help->open(); }));
    // Last, after "Справка": named in both languages, never translated.
    Languages = new LanguageMenu(*bar, m_window);
}

void SimulatorFeatures::subscribe()
{
    TVMSimulator* w = &m_window;
    RunRecorder& r = m_recorder;
    connect(w, &TVMSimulator::simulationReset, this, [this, &r] {
        r.reset();
        refreshStatistics();
    });
    connect(w, &TVMSimulator::runLoaded, this, [this, &r](int physicalPages) {
        r.runLoaded(physicalPages);
        refreshStatistics();
    });
    connect(w, &TVMSimulator::commandStarted, this,
            [&r](int row, StrategyId strategy) { r.commandStarted(row, strategy); });
    connect(Clock, &ClockStrategy::victimChosen, this,
            [&r](std::int32_t frame, const std::vector<std::int32_t>& cleared) { r.clockVictimChosen(frame, cleared); });
    connect(w, &TVMSimulator::pageIn, this, [&r](int page, int frame, int evictedPage) {
        r.pageIn(static_cast<std::uint16_t>(page), frame, evictedPage);
    });
    connect(w, &TVMSimulator::pageReferenced, this, [&r](int page, bool fault, int frame) {
        r.pageReferenced(static_cast<std::uint16_t>(page), fault, frame);
    });
    connect(w, &TVMSimulator::commandFinished, this, [this, &r](bool endOfFile) {
        r.commandFinished(endOfFile);
        refreshStatistics();
    });
    connect(w, &TVMSimulator::commandUndone, this, [this, &r] {
        r.commandUndone();
        refreshStatistics();
    });
    connect(w, &TVMSimulator::aboutToCapture, this, &SimulatorFeatures::flushStatistics);
    // Before the first Load the statistics box names the next command.
    connect(w->Load, &QAction::enabledChanged, StatBox, &StatisticsBox::setLoadAvailable);
    connect(StatBox->CompareBtn, &QPushButton::clicked, this, Guarded([this] { CompareBtnClick(); }));
    connect(&LanguageNotifier::instance(), &LanguageNotifier::changed, this, &SimulatorFeatures::retranslate);
}

void SimulatorFeatures::retranslate()
{
    RunMenu->setTitle(tr("Прогон"));
    ViewMenu->setTitle(tr("Вид"));
    TaskMenu->setTitle(tr("Задание"));
    HelpMenu->setTitle(tr("Справка"));
    // The explanation of the last step is made anew in the new language.
    refreshStatistics();
}

void SimulatorFeatures::refreshStatistics()
{
    // The comparison command follows at once, like every command state.
    StatBox->CompareBtn->setEnabled(m_recorder.active());
    if (m_statisticsPending)
        return;
    m_statisticsPending = true;
    QMetaObject::invokeMethod(this, &SimulatorFeatures::flushStatistics, Qt::QueuedConnection);
}

void SimulatorFeatures::flushStatistics()
{
    if (!m_statisticsPending)
        return;
    m_statisticsPending = false;
    StatBox->showStatistics(m_recorder);
}

void SimulatorFeatures::CompareBtnClick()
{
    CompareDialog->setRun(SimParams.PhysicalPages, SimParams.VirtualPages, m_recorder.referencePages(),
                          m_recorder.referenceFaults());
    CompareDialog->exec();
}
