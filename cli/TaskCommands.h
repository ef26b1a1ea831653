#pragma once
// `vmsim task …`: the commands of task files and of a class.
//   task new     a task file drawn from a seed; with --faults the first seed
//                from it whose run keeps the bounds (a fair variant)
//   task run     the trace of a task's run, notes of a loop or an early end,
//                with --summary the faults of every strategy
//   task batch   a class at once: the variants, their answer keys, class.csv
//   task grade   the students' answers files against a class: its summary
//   task quiz    seeded questions for a learning platform (Moodle XML, GIFT)
//   task listing the printable listing of a task (PDF)
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

struct Task;

class QTextStream;

// Runs `vmsim task …` (arguments as RunCommandLine has them, the program
// first, --lang taken out): data on out, notes on err; a failure is thrown
// as CommandLineSupport::Failure. Returns the exit status.
int RunTaskCommand(const QStringList& arguments, QTextStream& out, QTextStream& err);

// `vmsim task listing FILE -o OUT.pdf|-` paints with Qt Gui, which the
// command line does not link. It runs in two parts: main() checks the
// arguments and reads and checks the task on Qt Core alone, so that every
// refusal is one line and status 2 without Gui; RunCommandLine then returns
// ExitListingNeedsPainter, writing nothing, and keeps the bytes it read
// (CheckedListingTask). main() hands them to the window module's listing
// start (app/WindowMain.h), which sets the painter (features/ListingReport)
// with those bytes and runs the command line again: the file is read once.
using TaskListingPainter = std::function<QByteArray(const Task& task, const QString& fileName)>;
inline constexpr int ExitListingNeedsPainter = -1;
void SetTaskListingPainter(TaskListingPainter painter, std::optional<QByteArray> checkedTask = std::nullopt);
// The task file's bytes of the last checked `task listing`.
QByteArray CheckedListingTask();
// Whether the arguments (argv, the program first) are `vmsim task listing …`.
bool IsTaskListing(int argc, const char* const argv[]);
