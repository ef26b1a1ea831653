#pragma once
// The program's command line, which needs no display:
//   vmsim analyze …   replays a reference string under the replacement
//                     strategies and prints the faults for each frame count
//   vmsim task new …  writes a task file whose listing is drawn from a seed
//   vmsim task run …  runs a task file as the window would and writes the
//                     trace of its page references as CSV
//   vmsim --help      what the program and its commands do
//   vmsim --version   "vmsim <version>"
// Without arguments, or with Qt's own (-platform, -style, …), the program
// opens its window instead.
#include <QStringList>

class QTextStream;

// Whether the program runs the command line rather than the window: with no
// argument, or with one of the options Qt takes for the window first (with
// one dash or two: -platform, -style, -session, …), the window starts;
// every other first argument (analyze, task, --help, --version, a mistyped
// command) is the command line's, which reports what it does not know.
bool WantsCommandLine(int argc, const char* const argv[]);

// Runs the command line; arguments as QCoreApplication::arguments() gives
// them, the program first. Writes to out only when everything is validated
// and computed, at once; a bad argument gives exactly one Russian line on err
// and nothing on out. Returns the exit status: 0 when done, 2 for bad
// arguments (1, with its line on err, should the computation come back
// incomplete).
int RunCommandLine(const QStringList& arguments, QTextStream& out, QTextStream& err);
