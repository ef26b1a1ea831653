#pragma once
// The check mode ("Проверка знаний") in plain values: what to ask before a
// run command, how the answers are marked once it has run, and the score of
// the run since the last Load.
//
// The questions of a command follow its page references: the data page of a
// data row, then the page of the row's next instruction; a command that meets
// the end of the file references nothing and asks nothing. Each reference
// asks whether it is a hit or a fault (one question) and, when it faults,
// which page goes back to disk (another question). Only the questions
// answered are counted: the score is "right answers out of the answers
// given", so a command run without answers (autoplay, say) changes nothing.
// A victim named for a reference that hits is not a question of its own; it
// is wrong already as "fault". A fault answered as a hit leaves its victim
// question unanswered.
//
// The mode has two forms. Practice asks every question and lets the user
// try a step again (the undo, the history). The exam form asks no victim
// under RND, whose victim nobody can know; the window hides its aids while
// a step's questions are open and offers no second try.
#include "analysis/StepExplanation.h"

#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

enum class CheckForm : std::uint8_t { Practice, Exam };

// "practice" or "exam", as the task file and the answers' CSV write it.
QString CheckFormKey(CheckForm form);
// The form of a key; none for any other text.
std::optional<CheckForm> CheckFormFromKey(const QString& key);
// "тренировка" or "экзамен", in the language spoken.
QString CheckFormTitle(CheckForm form);

// Whether a fault's victim is asked: not in the exam form under RND.
bool AsksVictim(CheckForm form, std::optional<StrategyId> strategy);

struct CheckQuestions {
    int row = 0;            // the listing row the command executes
    bool endOfFile = false; // the command meets the end of the file: nothing to ask
    int count = 0;          // the references: 0, 1 or 2; of two the first is the data access
    std::array<std::uint16_t, 2> pages{};
    // The pages that can go back to disk: those in memory before the command
    // and the data page, which the data access may bring in before the
    // next instruction's page faults; ascending.
    std::vector<std::uint16_t> candidates;
    // A fault asks which page goes back to disk (not in the exam form under
    // RND).
    bool askVictim = true;

    bool operator==(const CheckQuestions& o) const
    {
        return row == o.row && endOfFile == o.endOfFile && count == o.count && pages == o.pages
               && candidates == o.candidates && askVictim == o.askVictim;
    }
    bool operator!=(const CheckQuestions& o) const { return !(*this == o); }
};

// Whether a run command whose next instruction is (nextPage, nextOffset)
// meets the end of the file, decided as the run command decides it.
bool MeetsEndOfFile(std::uint16_t nextPage, std::uint16_t nextOffset, int instructionsPerPage, int instructionCount);

// The questions about the command on a listing row: its data page (-1 for
// none), the page of its next instruction, whether it meets the end of the
// file, and the page in each frame before it (-1 for an empty frame).
CheckQuestions AskCommand(int row, std::int32_t dataPage, std::uint16_t nextPage, bool endOfFile,
                          const std::vector<std::int32_t>& framePages, bool askVictim = true);

struct CheckAnswer {
    enum class Said : std::uint8_t { Nothing, Hit, Fault };
    Said said = Said::Nothing;
    std::int32_t victim = -1; // the page said to go back to disk, -1 for none

    bool operator==(const CheckAnswer& o) const { return said == o.said && victim == o.victim; }
};
using CheckAnswers = std::array<CheckAnswer, 2>;

enum class CheckVerdict : std::uint8_t { NotAsked, Unanswered, Right, Wrong };

struct CheckMark {
    CheckAnswer answer;
    CheckVerdict hitOrFault = CheckVerdict::NotAsked;
    CheckVerdict victim = CheckVerdict::NotAsked; // asked only of a fault
};

struct CheckStepMarks {
    StepSummary done;  // what the command did (its references)
    std::array<CheckMark, 2> marks{};
    int asked = 0;     // questions answered
    int right = 0;     // of those, answered right
};

// Marks the answers given to the questions against what the command did.
// The answers count only when the questions were about these references
// (the same pages in the same order); otherwise every question of the
// command is unanswered. A victim is asked only when questions.askVictim.
CheckStepMarks MarkCommand(const CheckQuestions& questions, const CheckAnswers& answers, const StepSummary& done);

// The marks of every command since the last Load, by its step (1 for the
// first run command), with the score up to any step, so that the score
// follows the steps the window shows: an undo takes the last one back, a
// move in the history shows fewer or more of them. Like the run's record, a
// Load keeps the marks before it until the next run command, so that an
// undo across the Load gives them back.
class CheckRecord {
public:
    struct Score {
        int right = 0;
        int asked = 0;
        bool operator==(const Score& o) const { return right == o.right && asked == o.asked; }
    };

    void reset();
    void runLoaded();
    void commandStarted();
    // The command of this step is over: its marks (empty ones when nothing
    // was asked) replace whatever was recorded from that step on.
    void commandMarked(int step, const CheckStepMarks& marks);
    // The last command is undone; the window shows this step now.
    void commandUndone(int step);

    // The score of steps 1 .. step.
    Score scoreUpTo(int step) const;
    // The marks of a step; null when none are recorded.
    const CheckStepMarks* marksOf(int step) const;

private:
    // The score after each step and the marks of the steps that have any
    // (a step of a run without the check mode has none): a long run keeps
    // a few bytes a step.
    class Steps {
    public:
        std::size_t size() const { return m_totals.size(); }
        bool empty() const { return m_totals.empty(); }
        void clear();
        void resize(std::size_t count); // shorter only
        void push_back(const CheckStepMarks& marks, const Score& total);
        const Score& total(std::size_t index) const { return m_totals[index]; }
        const CheckStepMarks& marks(std::size_t index) const;
        void swap(Steps& other);

    private:
        std::vector<Score> m_totals;                                // [index]: steps 1 .. index + 1
        std::vector<std::pair<std::size_t, CheckStepMarks>> m_marks; // by index, ascending
    };
    Steps m_steps; // [step - 1]
    Steps m_beforeLoad;
    bool m_keptBeforeLoad = false;
};

// "верно 7 из 9".
QString CheckScoreText(const CheckRecord::Score& score);
