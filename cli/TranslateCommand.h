#pragma once
// `vmsim translate …`: address translation in one shot (analysis/Translation.h).
// The addresses from --addresses or a file; one row per reference as a
// table, CSV or JSON with the totals and the effective access time.
// `vmsim translate new …` draws a translation task from a seed into a
// .vmtrans file, `vmsim translate run FILE --trace OUT` writes its answer key
// (analysis/TranslationTask.h).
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
