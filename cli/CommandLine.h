#pragma once
// The program's command line, which needs no display:
//   vmsim analyze …   replays a reference string under the replacement
//                     strategies and prints the faults for each frame count
//   vmsim task new …  writes a task file whose listing is drawn from a seed
//   vmsim task run …  runs a task file as the window would and writes the
//                     trace of its page references as CSV
//   vmsim task batch|grade|quiz …  a class's variants and keys, the summary
//                     of its answers files, quizzes (cli/TaskCommands.h)
//   vmsim --help      what the program and its commands do
//   vmsim --version   "vmsim <version>"
// Every command takes --lang en|ru anywhere among its arguments: the
// language of its messages and help.
// Without arguments, with Qt's own (-platform, -style, …) or with a task
// file (vmsim FILE), the program opens its window instead.
#include <QString>
#include <QStringList>

#include <functional>

class QTextStream;

// Whether the program runs the command line rather than the window: with no
// argument, with one of the options Qt takes for the window first (with
// one dash or two: -platform, -style, -session, …), or with a task file
// first (WindowTaskFile), or with `exercise` (cli/ExerciseStart.h: the
// exercise window, its arguments checked by main()), the window starts;
// every other first argument
// (analyze, task, --help, --version, a mistyped command, a file that does
// not exist) is the command line's, which reports what it does not know.
bool WantsCommandLine(int argc, const char* const argv[]);

// The file the window opens at its start, `vmsim FILE` (a double click on
// a .vmtask file): the first argument when it is no option, no command
// word and names something that exists; otherwise empty. `analyze` is the
// command even beside a file of that name, `./analyze` the file.
QString WindowTaskFile(int argc, const char* const argv[]);

// Sets the language the command line speaks, before it writes anything:
// key is "en" or "ru" as --lang gave it, or empty without --lang (the
// choice kept by the window then). The program's main() installs the
// translation; the command line itself knows only the key.
using LanguageSetter = std::function<void(const QString& key)>;

// Runs the command line; arguments as QCoreApplication::arguments() gives
// them, the program first. `--lang en|ru` (or --lang=…) may stand anywhere
// among them, for every command; it is taken out, and setLanguage is called
// with its key (empty without it) before anything else is done. Writes to
// out only when everything is validated and computed, at once, and flushes
// it; a bad argument gives exactly one line on err, in the language set, and
// nothing on out; a bad --lang value its line in Russian, setLanguage not
// called. out carries the data alone (the help and the version are the data
// asked for); every message goes to err. A file name "-" stands for the
// standard input (the task file, --refs-file, read by the process itself,
// not from out's or err's streams) or for out (-o, --trace).
// Returns the exit status:
//   0  done;
//   1  out could not be written (one line on err naming the cause, none when
//      the reader of a pipe has gone), or an internal error;
//   2  a bad argument, an input that cannot be read or is refused, or a
//      named output file that cannot be written.
int RunCommandLine(const QStringList& arguments, QTextStream& out, QTextStream& err,
                   const LanguageSetter& setLanguage = {});

// Holds the place of a standard stream the program was started without
// (`vmsim --help >&-`), before anything else is opened: otherwise the next
// file the process opens would take its number, and the output would go
// there. The place holder fails every read or write as the closed stream
// would.
void HoldClosedStandardStreams();

// RunCommandLine on the process's own standard output and error, as the
// program's main() runs it: every write to the standard output is checked,
// with the system's cause of a failure, and so is its close at the end.
int RunCommandLineOnStandardStreams(const QStringList& arguments, const LanguageSetter& setLanguage = {});
