#pragma once
// The program's features beside the simulation, attached to the main
// window: the record of the run, the statistics box with its explanation
// of the last step, the strategy comparison, the highlighted page-table
// rows and the start text. They learn what the commands do from the main
// window's signals only; the simulation knows nothing of them.
#include "analysis/RunRecorder.h"

#include <QObject>

class DockArrangement;
class WindowNotes;
class TVMSimulator;
class StatisticsBox;
class TCompareDialog;
class StartHint;
class PageHighlight;
class FramePages;
class RunLogPanel;
class HelpWindow;
class QMenu;
class QAction;
class ClockStrategy;
class Autoplay;
class KeyboardAccess;
class LanguageMenu;
class RunHistory;
class KnowledgeCheck;
class ExamAids;
class RunReport;
class TaskFiles;

class SimulatorFeatures : public QObject {
    Q_OBJECT
public:
    // Creates the features as children of the window and its client area.
    explicit SimulatorFeatures(TVMSimulator& window);

    const RunRecorder& recorder() const { return m_recorder; }
    // Shows a pending update of the statistics box at once.
    void flushStatistics();
    // "Сравнить стратегии": the comparison of the run since the last Load.
    void CompareBtnClick();

    StatisticsBox* StatBox = nullptr;
    TCompareDialog* CompareDialog = nullptr;
    StartHint* StartText = nullptr;  // where to begin, while there is no listing
    PageHighlight* Highlight = nullptr;
    FramePages* Pages = nullptr;     // the page in each frame, beside the strategies' frames
    RunLogPanel* LogPanel = nullptr; // "Журнал", docked on the right, hidden at start
    HelpWindow* Help = nullptr;      // the user guide, opened with F1
    QMenu* RunMenu = nullptr;        // "Прогон", after the window's own menu items
    QMenu* ViewMenu = nullptr;       // "Вид", after "Прогон"
    QMenu* TaskMenu = nullptr;       // "Задание", after "Вид"
    TaskFiles* Tasks = nullptr;      // the task files and the trace, first in "Задание"
    RunReport* Report = nullptr;     // "Сохранить отчёт (PDF)…" in "Задание", after the task files
    QMenu* HelpMenu = nullptr;       // "Справка", after "Задание"
    QAction* HelpAction = nullptr;
    ClockStrategy* Clock = nullptr;  // CLOCK beside the four strategies of the group
    Autoplay* Play = nullptr;        // "Пуск"/"Пауза", "До прерывания" and the watch for circles
    RunHistory* History = nullptr;   // "◄", "►" and the slider over the steps since the Load
    KnowledgeCheck* Check = nullptr; // "Проверка знаний", last in "Задание", and its dock
    ExamAids* Exam = nullptr;        // the exam form's hold on the aids, the history and the undo
    WindowNotes* Notes = nullptr;    // the legend, the undo beside the history, the note under RND
    DockArrangement* Docks = nullptr; // the log and the check mode beside the window, or tabbed
    LanguageMenu* Languages = nullptr; // "Язык / Language", the last menu
    KeyboardAccess* Keys = nullptr;  // mnemonics, command keys, F10, the Tab order; created last

private:
    void subscribe();
    void addMenus();
    // The menus' titles and the statistics in the language spoken now.
    void retranslate();
    // The figures are shown once the command is over, before the window is
    // painted again: a command costs the same however often it is clicked.
    void refreshStatistics();

    TVMSimulator& m_window;
    RunRecorder m_recorder;
    bool m_statisticsPending = false;
};
