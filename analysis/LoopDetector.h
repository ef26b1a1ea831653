#pragma once
// Finds the moment a run goes round in circles. The flow of the listing is
// deterministic: the row executed next depends only on the row executed
// (a jump names it, any other command goes on to the row below), and a hit
// never changes which pages are in memory. So once a row is executed again
// with no page fault since its previous execution, and every command in
// between went on to the row the one before it selected, the run repeats
// those rows for ever without a fault. A jump to itself is that circle with
// one row, known at once.
//
// Fed with each run command: the row it executed, whether it faulted, and
// the row it selected next (-1 at the end of the file). A command on a row
// other than the one selected by the command before (the user chose
// another row), a Load and a command cut short by an error start the flow
// afresh. Every update takes constant time; the rows of a circle are
// gathered only when asked for. One checkpoint, taken when a run command
// starts, gives back by restore() everything as it was before that command,
// also across a Load, like the run recorder's. The commands before the
// current flow and before the last Load are dropped at the checkpoint after
// both start: the memory follows the commands since the last Load, as the
// run's history does, not the commands fed since the reset.
//
// Each command kept holds the state before it, so that a move in the run's
// history takes the detector back to any step since the Load at once
// (rewind), as if the commands after it had not come.
#include <QString>
#include <cstddef>
#include <deque>
#include <vector>

class LoopDetector {
public:
    struct Loop {
        enum class Kind { None, SelfJump, Cycle };
        Kind kind = Kind::None;
        // The commands of the circle, as indices of step(): first .. last.
        std::size_t first = 0;
        std::size_t last = 0;
    };

    // The simulation is reset: nothing executed.
    void reset();
    // A Load: the memory is new, the flow starts afresh (the state an undo
    // would give back stays).
    void runLoaded();
    // A command ended without finishing (its error was shown): pages may
    // have come in, the flow starts afresh.
    void interrupted();
    // A run command starts: the checkpoint for an undo.
    void checkpoint();
    // The run command on row executed; faulted: one of its references was
    // a page fault; nextRow: the row it selected next, -1 at the end of the
    // file (no reference made, the selection stays).
    void step(int row, bool faulted, int nextRow);
    // The last run command is undone: back to the checkpoint. Nothing
    // happens without one.
    void restore();
    // Back to right after the step-th command since the last Load (0: the
    // Load itself), the checkpoint dropped; false, with nothing changed,
    // when no such step is kept.
    bool rewind(std::size_t step);

    // The circle the last command closed, if any.
    const Loop& loop() const { return m_now.loop; }
    bool looping() const { return m_now.loop.kind != Loop::Kind::None; }
    // The rows of that circle, each once, in ascending order; empty when
    // there is none.
    std::vector<int> loopRows() const;
    // The number of commands fed since the reset.
    std::size_t steps() const { return m_dropped + m_history.size(); }

private:
    struct State {
        std::size_t size = 0;       // commands in m_history
        std::size_t chainStart = 0; // the first command of the current flow
        long long lastFault = -1;   // the index of the last command that faulted
        int expectedNext = -1;      // the row the last command selected, -1 for none
        Loop loop;
        std::size_t loadAt = 0;     // the commands fed before the last Load
    };
    struct Entry {
        int row = 0;
        long long previous = -1; // the index of this row's execution before, -1 for none
        State before;            // the state before this command
    };

    void restartFlow();

    // The commands from the m_dropped-th on: those before the current flow
    // are dropped at a checkpoint (nothing reads them any more), so that the
    // commands kept are those of one flow, however often a Load starts one.
    std::deque<Entry> m_history; // in blocks: no spare room of a growing array
    std::size_t m_dropped = 0;
    std::vector<long long> m_lastExecution; // by row: the index of its last execution, -1 for none
    State m_now;
    State m_saved;
    bool m_hasCheckpoint = false;
};

// The sentence for the statistics box: the jump to itself, or the rows
// that repeat ("строки 12–17"); empty when there is no circle.
QString DescribeLoop(const LoopDetector& detector);
// The rows as ranges: "5–7, 20, 21, 30–34"; after maxRanges ranges the
// rest is counted ("… и ещё 12").
QString RowRanges(const std::vector<int>& sortedRows, int maxRanges = 6);
