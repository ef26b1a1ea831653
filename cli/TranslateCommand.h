#pragma once
// `vmsim translate …`: address translation in one shot (analysis/Translation.h).
// The addresses from --addresses or a file; one row per reference as a
// table, CSV or JSON with the totals and the effective access time.
// `vmsim translate new …` draws a translation task from a seed into a
// .vmtrans file, `vmsim translate run FILE --trace OUT` writes its answer key
// (analysis/TranslationTask.h).
#include "analysis/TranslationTask.h"

#include <QString>
#include <QStringList>

class QTextStream;

// Runs `vmsim translate`; arguments as RunCommandLine gets them once --lang
// is taken out (the program, "translate", the options). Writes to out only
// when everything is checked and computed; a bad argument is thrown as
// CommandLineSupport::Failure (one line, status 2), nothing on out.
int RunTranslateCommand(const QStringList& arguments, QTextStream& out);

// The help of `vmsim translate --help`, in the language in force.
QString TranslateHelp();

// `vmsim translate … --window`: the one-shot options opening the window
// "Трансляция адресов" with their setup and addresses. It needs a display,
// so main() asks before the command line runs.
bool IsTranslateWindowStart(int argc, const char* const argv[]);
// The task the arguments (argv as QStringList: the program, "translate",
// the options) give the window: true with `task` set. False for the help and
// for every argument refused: the command line then runs them and writes the
// help or the one line of the refusal, status 2, in the language asked for.
bool CheckTranslateWindowStart(const QStringList& arguments, TranslationTask& task);
