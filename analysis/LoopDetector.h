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
// (rewind), as if the commands after it had not come. The commands after
// that step are set aside as the run's future, which a later move forward
// takes back; the command fed next takes the place of the future's first
// one, and dropFuture() (any command that is not the run's own given again)
// drops it.
#include <QString>
#include <cstddef>
#include <cstdint>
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
    // To right after the step-th command since the last Load (0: the Load
    // itself), the checkpoint dropped: back, the commands after it become
    // the future; forward, the future gives back the commands up to it.
    // false, with nothing changed, when no such step is kept and the future
    // does not reach it.
    bool rewind(std::size_t step);
    // The future set aside by rewind() is dropped.
    void dropFuture() { m_future.clear(); }
    std::size_t futureSteps() const { return m_future.size(); }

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
    // A command as kept, in 32 bytes: its row, the row's execution before
    // it and the state before it (whose size is the command's index and
    // whose circle, if any, ends at the command before).
    struct Entry {
        std::int32_t row = 0;
        std::int32_t previous = -1; // the index of this row's execution before, -1 for none
        std::uint32_t chainStart = 0;
        std::int32_t lastFault = -1;
        std::int32_t expectedNext = -1;
        std::uint32_t loopFirst = 0;
        std::uint32_t loadAt = 0;
        std::uint8_t loopKind = 0;
    };
    static Entry entryOf(int row, long long previous, const State& before);
    static State stateBefore(const Entry& e, std::size_t index);

    void restartFlow();
    bool futureContinues() const { return !m_future.empty() && m_futureFrom == m_dropped + m_history.size(); }

    // The commands from the m_dropped-th on: those before the current flow
    // are dropped at a checkpoint (nothing reads them any more), so that the
    // commands kept are those of one flow, however often a Load starts one.
    std::deque<Entry> m_history; // in blocks: no spare room of a growing array
    std::size_t m_dropped = 0;
    std::vector<std::int32_t> m_lastExecution; // by row: the index of its last execution, -1 for none
    // The commands rewind() set aside, the first the m_futureFrom-th, and
    // the state after the last of them.
    std::deque<Entry> m_future;
    std::size_t m_futureFrom = 0;
    State m_futureEnd;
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
