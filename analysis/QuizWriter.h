#pragma once
// Seeded questions for a learning platform: for each variant, a short run
// of its task (the first commands after the Load) asked about reference by
// reference — hit or fault, the page that goes back to disk — and the
// faults in all, each question naming the variant's identifier.
//
// Two formats Moodle imports: Moodle XML (one embedded-answers question,
// type "cloze", per variant: {1:MULTICHOICE:…} per reference, {1:NUMERICAL:…}
// for the page it sends back, −1 for none, and for the total) and GIFT (per
// variant a multiple-answer question whose weights mark the references that
// fault, a numerical question per reference for the page it sends back and
// one for the total).
#include "analysis/RunTrace.h"
#include "analysis/TaskFile.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

// A reference of the run as the questions name it.
struct QuizReference {
    TraceLine line;
    bool data = false; // the data access of a data row; otherwise the fetch of the next instruction
};

struct QuizVariant {
    QString identifier;             // TaskVariantId of the task
    Task task;
    int commands = 0;               // the run commands asked about
    std::vector<QuizReference> references; // the run's references after the Load
};

// The variant's run of at most `commands` run commands under the task's
// strategy (RND's generator seeded with rndSeed), from RunTask's record.
QuizVariant QuizVariantOf(const Task& task, int commands, std::uint64_t rndSeed);

// The page a reference sends back to disk as the questions ask for it: the
// evicted page, −1 for none.
inline int QuizVictim(const QuizReference& r) { return r.line.fault ? r.line.evicted : -1; }

// Moodle XML, UTF-8: <quiz>, a category "vmsim", a cloze question per variant.
QByteArray WriteMoodleQuiz(const std::vector<QuizVariant>& variants);
// GIFT, UTF-8 text, questions separated by blank lines.
QByteArray WriteGiftQuiz(const std::vector<QuizVariant>& variants);
