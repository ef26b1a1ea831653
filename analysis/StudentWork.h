#pragma once
// A student's work in the check mode as it is handed in: who did it, on
// which variant and in which form, and every question of every step with the
// answer given, the right one and how many times it was answered.
//
// The book of answers keeps each step's questions by their place (the data
// access or the next instruction, hit-or-fault or victim): a step given
// again after an undo or a move back in the history answers the same
// questions again, and each answer given counts a try. What stands is the
// last answer and the right answer of the last time the step was given;
// the tries stay however the step was left, so a second chance is on record.
// Only a reset (new parameters or a task) starts the book afresh.
//
// The answers' CSV follows the trace's rules (analysis/RunTrace.h): UTF-8
// with a byte order mark, RFC 4180, CRLF line ends, fields quoted where they
// need it.
#include "analysis/CheckQuestions.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <vector>

// The one who answers and the variant answered.
struct StudentIdentity {
    QString student; // the name as typed
    QString group;   // may be empty
};

struct WorkHeading {
    QString variant;   // "XXXX-XXXX", empty when no program is known
    QString taskFile;  // the task file's name, empty when none was opened
    CheckForm form = CheckForm::Practice;
    StudentIdentity identity;
};

// One question of one step on record.
struct AnswerLine {
    enum class Reference : std::uint8_t { Data, Next };
    enum class Question : std::uint8_t { Result, Victim };
    int step = 0;
    int row = 0;
    Reference reference = Reference::Next;
    Question question = Question::Result;
    int page = 0;           // the page referenced
    CheckForm form = CheckForm::Practice; // the form it was last asked in
    QString answer;         // "hit", "fault", a page number; empty: unanswered
    QString expected;       // the right answer
    CheckVerdict verdict = CheckVerdict::Unanswered; // of the last answer
    int tries = 0;          // answers given to it, every time the step was given

    bool right() const { return verdict == CheckVerdict::Right; }
    bool operator==(const AnswerLine& o) const
    {
        return step == o.step && row == o.row && reference == o.reference && question == o.question
            && page == o.page && form == o.form && answer == o.answer && expected == o.expected
            && verdict == o.verdict && tries == o.tries;
    }
};

// "data:result", "data:victim", "next:result", "next:victim".
QString AnswerQuestionKey(const AnswerLine& line);

class AnswerBook {
public:
    void reset()
    {
        m_steps.clear();
        m_any = false;
    }
    // The marks of a step given in this form: its questions' answers replace
    // the last ones, and each answer given counts a try.
    void record(int step, int row, CheckForm form, const CheckStepMarks& marks);
    // The questions of steps 1 .. step (their last answers), in order.
    std::vector<AnswerLine> linesUpTo(int step) const;
    // Any question is on record.
    bool any() const { return m_any; }

private:
    // A question in 20 bytes: the answers as numbers (a page; for hit or
    // fault 0 and 1), -1 for none.
    struct Entry {
        std::int32_t answer = -1;
        std::int32_t expected = -1;
        std::int32_t tries = 0;
        std::uint16_t row = 0;
        std::uint16_t page = 0;
        CheckForm form = CheckForm::Practice;
        CheckVerdict verdict = CheckVerdict::NotAsked; // NotAsked: not asked the last time
    };
    // By reference × question: data result, data victim, next result, next victim.
    using Step = std::array<Entry, 4>;
    std::vector<Step> m_steps; // [step - 1]
    bool m_any = false;
};

// The header line, exactly.
inline constexpr const char* AnswersHeader = "variant,form,student,group,step,row,question,answer,expected,right,tries";

// The answers' CSV: BOM, header, one record per line; the heading's values
// on every line, the form being the one each question was asked in.
QByteArray WriteAnswersCsv(const WorkHeading& heading, const std::vector<AnswerLine>& lines);

// A text as part of a file name: the characters no file name on the common
// systems can hold (/ \ : * ? " < > | and control characters) replaced by
// "_", white space runs made one space, no dot or space at either end, at
// most 80 characters.
QString FileNamePart(const QString& text);

// The name a saved file of the work gets: "вариант-07 — Иванов.pdf",
// "вариант-07 — Иванов — ход.csv". Parts that are empty are left out, with
// their dash; with neither a task nor a student, fallback.
QString WorkFileName(const QString& taskBaseName, const QString& student, const QString& what,
                     const QString& suffix, const QString& fallback);
