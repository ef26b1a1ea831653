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
//  - the tables: back to the tables right after step k-1 (the Load's for
//    step 0), written at once, then step k given again on its row, with the
//    signals of the window held back and every victim forced to the recorded
//    frame (the window's extra strategy), so that RND's draws and CLOCK's
//    hand come out as they did, the undo snapshot and the listing's scroll
//    as the command made them; a step that met the end of the file is not
//    given again (it changed no table), only its row and its undo snapshot
//    are taken;
//  - the features (the run's record and the statistics box, the log, the
//    CLOCK ring, the watch for circles, the highlighted rows): brought to
//    step k-1 from what they keep (rewinding(); back, the record and the
//    watch set the steps after it aside as the run's future, which a move
//    forward takes back; the CLOCK ring from its nearest copy or from where
//    it stands, with the references after it made again), then step k
//    announced through the window's signals exactly as the window
//    announced it, CLOCK's victim chosen by CLOCK itself. Step 0 announces
//    the Load (after rewinding(0)); a few steps forward from where a move
//    left the window announce each step they add; when a feature cannot go
//    to the step (refuseRewind()), every step is announced again from the
//    Load;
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
// The tables of every step are kept as the change each command made to them
// (the rows and items it moved, the cells it wrote) and, a fixed number of
// steps apart, a compact copy of all of them with a copy of the CLOCK ring
// (analysis/TableChanges.h): a move makes or takes back at most half that
// spacing of changes and gives one command again, however long the run.
#include "analysis/ClockRing.h"
#include "analysis/TableChanges.h"
#include "ui/Unit1.h"

#include <QObject>

#include <array>
#include <cstdint>
#include <deque>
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
    static constexpr int DefaultInterval = TableChanges::DefaultSpacing; // steps between copies of the tables
    static constexpr int MaxRingCopies = 4;  // copies of the CLOCK ring
    // A move forward of at most so many steps from where a move left the
    // window announces each of them; a longer one brings the features to the
    // step before and announces only the step, as a move back does.
    static constexpr int FewSteps = 4;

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

    // The copies of the tables: interval steps apart (for the tests and the
    // benchmarks). Takes effect from the next Load.
    void setCheckpointSpacing(int interval);
    int checkpointCount() const { return m_track.tables.copies(); }
    int checkpointInterval() const { return m_track.tables.spacing(); }
    // How many run commands the last move gave again, how many steps'
    // changes of the tables it made or took back, and how many commands it
    // announced through the window's signals.
    int replayedSteps() const { return m_replayed; }
    int appliedChanges() const { return m_applied; }
    int announcedSteps() const { return m_announced; }
    int ringCopies() const { return static_cast<int>(m_track.rings.size()); }
    // Called by a feature from rewinding() when it cannot go (back or
    // forward) to that step: the move then announces every step again from
    // the Load.
    void refuseRewind() { m_rewindRefused = true; }

    QPushButton* BackBtn = nullptr;
    QPushButton* ForwardBtn = nullptr;
    QSlider* Slider = nullptr;
    QLabel* PositionText = nullptr;
    QAction* BackAction = nullptr;
    QAction* ForwardAction = nullptr;

signals:
    // A move to step + 1 (or to the Load, step 0): the features go to right
    // after step of the run since the last Load, back or forward, from what
    // they keep (what a move back set aside comes back with a move forward);
    // the steps after it are announced next through the window's signals.
    void rewinding(int step);

private:
    // What the history keeps of a command, in 28 bytes: every number a row,
    // an item, a page or a frame of the window, as 16 bits (a listing holds
    // at most 65535 commands, the memory fewer pages); -1 is kept as 0 where
    // it can come.
    struct Reference {
        std::uint16_t page = 0;
        std::uint16_t frame = 0;   // + 1
        std::uint16_t evicted = 0; // + 1
    };
    // One command: the Load (step 0) or a run command.
    struct Step {
        std::uint16_t row = 0;          // the listing row it executed (the Load: the current row)
        std::uint16_t lfuRowBefore = 0; // the LFU table's current row when it started
        std::uint16_t topRowBefore = 1; // the listing's top row when it started
        // The tables' current rows and items when it was over (the listing's
        // row is the one it executed).
        std::uint16_t lruItem = 0;  // + 1
        std::uint16_t fifoItem = 0; // + 1
        std::uint16_t lfuRow = 0;
        std::uint16_t pageRow = 0;
        StrategyId strategy = StrategyId::Lru; // the strategy it ran under
        std::uint8_t flags = 0; // EndOfFile, the number of references, Fault << n
        std::array<Reference, 2> refs{};

        static constexpr std::uint8_t EndOfFile = 1;
        static constexpr std::uint8_t References = 2; // 2 bits: 0 .. 2
        static constexpr std::uint8_t Fault = 8;
        bool endOfFile() const { return flags & EndOfFile; }
        int references() const { return (flags >> 1) & 3; }
        bool fault(int n) const { return flags & (Fault << n); }
        int frame(int n) const { return refs[static_cast<std::size_t>(n)].frame - 1; }
        int evicted(int n) const { return refs[static_cast<std::size_t>(n)].evicted - 1; }
        void add(std::uint16_t page, bool fault, int frame, int evicted);
    };
    struct RingCopy {
        int step = 0;
        ClockRing::State ring;
    };
    struct Track {
        explicit Track(int interval = DefaultInterval);
        std::deque<Step> steps;       // in blocks: no spare room of a growing array
        TableChanges tables;          // the tables after each step
        // By step, ascending: the Load's, then every ringInterval steps, at
        // most MaxRingCopies (the spacing doubles as the run grows).
        std::vector<RingCopy> rings;
        int ringInterval = DefaultInterval;
        int position = -1;
        int physicalPages = 0;
        StrategyId loadStrategy = StrategyId::Lru; // the strategy chosen at the Load
        bool commandOpen = false; // a run command started and did not finish
        bool offTrack = false;    // the window has left the recorded run (an error)
        Step open;                // the command in progress
        // The tables when it started (the very lists its undo snapshot
        // holds): what its change is found against.
        TableChanges::Columns before;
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
    // The track up to step; tablesAtStep: the tables' columns as they are at
    // that step, when at hand.
    void cutAfter(Track& track, int step, const TableChanges::Columns* tablesAtStep = nullptr);
    // The tables as they are now, after step (the last one recorded);
    // before: the tables when it started, none for the Load.
    void recordTables(Step& step, const TableChanges::Columns* before);
    // The tables right after step, written into the window.
    void showTables(int step);
    // Step k given again on the tables of step k-1.
    void replayStep(int k);
    // The commands from .. to announced again (from 0: the Load first).
    void announce(int from, int to);
    // The features to right after step (>= 0), the CLOCK ring from its
    // nearest copy or from where it stands (at step from, -1 for unknown).
    void rewindFeatures(int step, int from);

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
    int m_applied = 0;
    int m_announced = 0;
    bool m_rewindRefused = false;
    int m_interval = DefaultInterval;
    // The victims the next run command of a replay takes, in order.
    std::vector<std::uint16_t> m_forced;
    std::size_t m_forcedNext = 0;
};
