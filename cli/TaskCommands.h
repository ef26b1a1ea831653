#pragma once
// `vmsim task …`: the commands of task files and of a class.
//   task new     a task file drawn from a seed; with --faults the first seed
//                from it whose run keeps the bounds (a fair variant)
//   task run     the trace of a task's run, notes of a loop or an early end,
//                with --summary the faults of every strategy
//   task batch   a class at once: the variants, their answer keys, class.csv
//   task grade   the students' answers files against a class: its summary
//   task quiz    seeded questions for a learning platform (Moodle XML, GIFT)
#include <QStringList>

class QTextStream;

// Runs `vmsim task …` (arguments as RunCommandLine has them, the program
// first, --lang taken out): data on out, notes on err; a failure is thrown
// as CommandLineSupport::Failure. Returns the exit status.
int RunTaskCommand(const QStringList& arguments, QTextStream& out, QTextStream& err);
