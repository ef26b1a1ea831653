#pragma once
// The history of the run since the last Load: "◄" and "►" (Alt+Left,
// Alt+Right, also in the menu "Прогон") and a slider over the steps, with
// where the window stands ("шаг 12 из 40"), beside the undo.
//
// The history records each command the window announces: its listing row,
// the strategy it ran under, its page references with every victim frame,
// and what the user had left current. Moving to step k makes the window
// show exactly what it showed right after step k:
//
//  - the tables: back to the nearest checkpoint of the tables before step k
//    (TableSnapshot, taken every few steps while the run goes on) and the run
//    commands after it given again, each on its row, with the signals of the
//    window held back and every victim forced to the recorded frame (the
//    window's extra strategy), so that RND's draws and CLOCK's hand come out
//    as they did; a step that met the end of the file is not given again (it
//    changed no table), only its row and its undo snapshot are taken;
//  - the features (the run's record and the statistics box, the log, the
//    CLOCK ring, the watch for circles, the highlighted rows): brought back
//    to step k-1 from what they keep (rewinding(); the CLOCK ring from its
//    copy at the checkpoint, with the references after it made again), then
//    step k announced through the window's signals exactly as the window
//    announced it, CLOCK's victim chosen by CLOCK itself. Step 0 announces
//    the Load; a step forward announces only the steps it adds; when a
//    feature cannot go back (refuseRewind()), every step is announced again
//    from the Load;
//  - the strategy chosen as it was at step k, and the one-step undo as right
//    after step k: enabled, back to step k-1 with the listing on step k's
//    row. At step 0 (the Load) the undo is disabled: what it could give back
//    lies before the Load, outside the history;
//  - the listing scrolled as right after step k: step k is given again from
//    the top row the user had left it at, and the run command scrolls it
//    from there as it did (the Load and a step at the end of the file do not
//    scroll it: their top row is the one they started at).
//
// Every other command (a run command, the undo, Load, the reset, the
// parameters) makes the history that of the run as it is: a run command or
// the undo after going back drops the steps after the one shown, as an
// editor's undo does with its redo. An undo across a Load gives back the
// history of the run before it, as the run's record does. A command that an
// error ended leaves the window outside the history until the next move in
// it or the next Load: such a command and those after it are not recorded.
//
// The checkpoints are TableSnapshots, which share their texts with the
// tables, each with a copy of the CLOCK ring; there are at most a fixed
// number of them: once there would be more, every other one is dropped and
// the spacing doubles. A move replays at most one spacing of run commands.
#include "analysis/ClockRing.h"
#include "ui/Unit1.h"

#include <QObject>

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

class ClockStrategy;
class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QSlider;

class RunHistory : public QObject {
    Q_OBJECT
public:
    static constexpr int DefaultInterval = 64;      // steps between checkpoints at first
    static constexpr int DefaultMaxCheckpoints = 48;

    // Puts the controls into the window's client area and the two commands
    // into menu.
    RunHistory(TVMSimulator& window, ClockStrategy& clock, QMenu& menu);

    // The step the window shows (0: the Load) and the last step recorded;
    // both -1 while nothing is recorded.
    int position() const { return m_track.position; }
    int lastStep() const { return static_cast<int>(m_track.steps.size()) - 1; }
    bool canGoBack() const;
    bool canGoForward() const;
    // Makes the window show step k (0 .. lastStep()); false, with nothing
    // changed, when there is no such step or a move is under way.
    bool goTo(int step);
    void back();
    void forward();
    // A move is under way: the window's signals announce recorded steps
    // again, not commands the user gives.
    bool moving() const { return m_moving; }

    // The checkpoints: the first ones interval steps apart, at most
    // maxCheckpoints of them (for the tests and the benchmarks). Takes effect
    // from the next Load.
    void setCheckpointSpacing(int interval, int maxCheckpoints);
    int checkpointCount() const { return static_cast<int>(m_track.checkpoints.size()); }
    int checkpointInterval() const { return m_track.interval; }
    // How many run commands the last move gave again.
    int replayedSteps() const { return m_replayed; }
    // Called by a feature from rewinding() when it cannot go back to that
    // step: the move then announces every step again from the Load.
    void refuseRewind() { m_rewindRefused = true; }

    QPushButton* BackBtn = nullptr;
    QPushButton* ForwardBtn = nullptr;
    QSlider* Slider = nullptr;
    QLabel* PositionText = nullptr;
    QAction* BackAction = nullptr;
    QAction* ForwardAction = nullptr;

signals:
    // A move to a later step than step: the features go back to right after
    // step (0: the Load) of the run since the last Load, from what they
    // keep; the steps after it are announced next through the window's
    // signals.
    void rewinding(int step);

private:
    struct Reference {
        std::uint16_t page = 0;
        bool fault = false;
        std::int32_t frame = -1;
        std::int32_t evicted = -1;
    };
    // One command: the Load (step 0) or a run command.
    struct Step {
        int row = 0;             // the listing row it executed
        StrategyId strategy = StrategyId::Lru; // the strategy it ran under
        bool endOfFile = false;
        int references = 0;
        std::array<Reference, 2> refs{};
        int lfuRowBefore = 0;    // the LFU table's current row when it started
        int topRowBefore = 1;    // the listing's top row when it started
        int lruItem = -1;        // the lists' current items when it was over
        int fifoItem = -1;
    };
    struct Checkpoint {
        int step = 0;
        TableSnapshot tables;
        ClockRing::State ring;
    };
    struct Track {
        std::vector<Step> steps;
        std::vector<Checkpoint> checkpoints; // by step, ascending
        int interval = DefaultInterval;
        int position = -1;
        int physicalPages = 0;
        StrategyId loadStrategy = StrategyId::Lru; // the strategy chosen at the Load
        bool commandOpen = false; // a run command started and did not finish
        bool offTrack = false;    // the window has left the recorded run (an error)
        Step open;                // the command in progress
    };

    void createControls(QMenu& menu);
    // Every text in the language spoken now.
    void retranslate();
    void subscribe();
    void refreshControls();  // refreshCommands and refreshPosition, at once
    void refreshCommands();  // what can be given: "◄", "►", the slider
    void refreshPosition();  // the slider's range and place, the text
    void scheduleRefresh();  // refreshCommands now, refreshPosition queued
    void showPosition(int step);

    // The window's events, while no move is under way.
    void simulationReset();
    void runLoaded(int physicalPages);
    void commandStarted(int row, StrategyId strategy);
    void pageIn(int evictedPage);
    void pageReferenced(int page, bool fault, int frame);
    void commandFinished(bool endOfFile);
    void commandUndone();

    StrategyId chosenStrategy() const;
    void choose(StrategyId strategy);
    void cutAfter(Track& track, int step);
    void addCheckpoint(int step);
    // The run commands from+1 .. to on the tables of step from.
    void replayTables(int from, int to);
    // The commands from .. to announced again (from 0: the Load first).
    void announce(int from, int to);
    // The features back to right after step (>= 0), the CLOCK ring from the
    // checkpoint's copy.
    void rewindFeatures(const Checkpoint& checkpoint, int step);

    TVMSimulator& m_window;
    ClockStrategy& m_clock;
    Track m_track;
    // The history before the last Load, while an undo can still go back
    // across it.
    Track m_beforeLoad;
    bool m_keptBeforeLoad = false;
    bool m_loadOpen = false;        // a Load waits for its reference of page 0
    std::int32_t m_pendingEvicted = -1;
    // The window shows exactly step position(), tables and features, as a
    // move left it: a step forward can go on from there.
    bool m_atPosition = false;
    bool m_moving = false;
    bool m_positionPending = false;
    int m_replayed = 0;
    bool m_rewindRefused = false;
    int m_interval = DefaultInterval;
    int m_maxCheckpoints = DefaultMaxCheckpoints;
    // The victims the next run command of a replay takes, in order.
    std::vector<std::uint16_t> m_forced;
    std::size_t m_forcedNext = 0;
};
