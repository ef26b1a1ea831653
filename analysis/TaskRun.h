#pragma once
// A task run without the window: what the window's run command does, given
// again and again after a Load of the task's listing, worked out from the
// task alone. It follows the program's own flow from row 1 (a jump goes to
// its target, every other row to the next one; a data row references its
// data page first, then the next instruction's page) on the stepwise memory
// (analysis/StepwiseMemory.h), warm as the Load leaves it, and chooses the
// victims as the window does: by the strategy's policy, which keeps the
// window's bookkeeping (LRU the end of its list, LFU the last row of its
// table: the smallest counter, of equal ones the frame that reached it
// first; FIFO the end of its list; CLOCK its ring), but RND by
// RandomInt(frames) of a generator seeded as SeedRandom(seed) before the
// Load seeds the window's.
//
// It tells a RunRecorder what it does with the same calls, in the same
// order, as the window's signals give the recorder of the features, so the
// trace of a task run and the trace of the same run in the window are made
// by the same code (RunTrace) from the same record.
#include "analysis/RunRecorder.h"
#include "analysis/TaskFile.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>

namespace TaskRunLimits {
// Run commands after the Load at most. When none are asked for, as many as
// the listing has rows: the next row depends on the row alone, so a flow
// that reaches the end of the file does so within that many commands, and
// one that comes back to a row goes round for ever and has shown its circle
// by then.
constexpr int ListingCommands = -1;
constexpr int MaxCommands = 100000;
} // namespace TaskRunLimits

struct TaskRunSetup {
    std::optional<StrategyId> strategy; // one offered in task files; none: the task's own
    int commands = TaskRunLimits::ListingCommands; // run commands after the Load, at most (0: the Load alone)
    std::uint64_t seed = 1; // RND's generator
};

struct TaskRunResult {
    bool ok = false;
    QString error;          // the message, when not ok (an invalid task, a strategy not offered)
    int commands = 0;       // the run commands given, the one that met the end of the file included
    bool endOfFile = false; // the last of them met the end of the file
};

// Resets the recorder and gives it the Load and the run commands, at most
// setup.commands of them, up to the one that meets the end of the file.
// A task that ValidateTask refuses, or a strategy the task files do not
// offer, gives an error
// and leaves the recorder reset.
TaskRunResult RunTask(const Task& task, const TaskRunSetup& setup, RunRecorder& recorder);

// The row the run command on listing row `row` (1 = the first) selects
// next, as the window's run command follows the program's flow: a jump's
// target, otherwise the row below; 0 when it meets the end of the file
// (or row is outside the listing). The page of that row is the next
// instruction's page the command references.
int TaskNextRow(const Task& task, int row);

// The command of listing row `row` (1 = the first) as the trace names it:
// "simple", "data" or "jump"; empty outside the listing.
QString TaskRowCommand(const Task& task, int row);

// The run's trace as a CSV file (WriteTraceCsv of TraceOf the run's
// record). Empty, with the reason in *error when given, when RunTask
// refuses the task or the strategy.
QByteArray TaskTraceCsv(const Task& task, const TaskRunSetup& setup, QString* error = nullptr);
