#pragma once
// `vmsim exercise [FILE] [--refs "7 0 1 …"] [--input pages|addresses|lackey]
// [--page-size BYTES] [--data-only] [--frames N] [--start cold|warm]
// [--strategies LIST]`: the exercise window opened with an exercise file
// (.vmex), a file of references or a string. It needs a display, so it is a
// start of the window: main() checks its arguments before any application
// object exists, and only what passes opens the window; a bad argument is
// one line on stderr and status 2, as on the command line, with no window.
#include "analysis/ExerciseFile.h"
#include "cli/CommandLine.h"

#include <QString>
#include <QStringList>

#include <optional>

class QTextStream;

// Whether the arguments ask for the exercise window: `vmsim exercise …`.
bool IsExerciseStart(int argc, const char* const argv[]);

// Checks the arguments (argv as QStringList, the program first, then
// "exercise"). The window is to open: -1, with `opening` set. The help asked
// for (-h, --help): the help on out, 0. A bad argument: one line on err, 2.
// `--lang en|ru` anywhere sets the language of the help and the message
// (setLanguage is called with its key, empty without it, before either is
// written); it does not change the window's.
int CheckExerciseStart(const QStringList& arguments, ExerciseOpening& opening, QTextStream& out, QTextStream& err,
                       const LanguageSetter& setLanguage = {});

// The arguments of main() as CheckExerciseStart takes them.
QStringList ExerciseArguments(int argc, const char* const argv[]);

// The exercise `vmsim exercise …` asks for when its arguments are good, or
// nothing (not that command, the help, or a refusal), checked quietly.
std::optional<ExerciseOpening> ExerciseToOpen(int argc, const char* const argv[]);

// The help of `vmsim exercise`, in the language in force.
QString ExerciseStartHelp();
