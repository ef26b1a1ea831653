/*
 * Turns a run command into questions, marks the answers once it has run and keeps the score.
 * AskCommand works from the state before the command; MarkCommand sets its questions and the
 * answers against the StepSummary of what happened; CheckRecord files the resulting marks by step
 * with running totals. After a Load, commandStarted has to come before commandMarked, or a later
 * undo would bring back the marks from before that Load.
 */
#include "analysis/CheckQuestions.h"

#include <QCoreApplication>

#include <algorithm>

bool MeetsEndOfFile(std::uint16_t nextPage, std::uint16_t nextOffset, int instructionsPerPage, int instructionCount)
{
    // The run command's own arithmetic: the 1-based number of the next
    // instruction, in 16 bits.
    const auto next = static_cast<std::uint16_t>(instructionsPerPage * nextPage + nextOffset + 1);
    // With 16 instructions a page, page 2 and offset 3 give 36, which meets the end of a
    // 35-instruction file but not of a 36-instruction one. The cast wraps: 256 a page, page 255
    // and offset 255 give 65536, so next is 0 and no end is reported.
    return next > instructionCount;
}

QString CheckFormKey(CheckForm form)
{
    return form == CheckForm::Exam ? QStringLiteral("exam") : QStringLiteral("practice");
}

std::optional<CheckForm> CheckFormFromKey(const QString& key)
{
    if (key == QLatin1String("exam"))
        return CheckForm::Exam;
    if (key == QLatin1String("practice"))
        return CheckForm::Practice;
    return std::nullopt;
}

QString CheckFormTitle(CheckForm form)
{
    return form == CheckForm::Exam ? QCoreApplication::translate("KnowledgeCheck", "экзамен")
                                   : QCoreApplication::translate("KnowledgeCheck", "тренировка");
}

bool AsksVictim(CheckForm form, std::optional<StrategyId> strategy)
{
    // An empty strategy equals no StrategyId, so the victim is then asked in the exam form too.
    return !(form == CheckForm::Exam && strategy == StrategyId::Rnd);
}

CheckQuestions AskCommand(int row, std::int32_t dataPage, std::uint16_t nextPage, bool endOfFile,
                          const std::vector<std::int32_t>& framePages, bool askVictim)
{
    CheckQuestions q;
    q.row = row;
    q.askVictim = askVictim;
    q.endOfFile = endOfFile;
    if (endOfFile)
        return q;
    // A data page outside 16 bits, -1 included, is left out, and the next instruction's page then
    // takes pages[0].
    if (dataPage >= 0 && dataPage <= 0xFFFF)
        q.pages[static_cast<std::size_t>(q.count++)] = static_cast<std::uint16_t>(dataPage);
    q.pages[static_cast<std::size_t>(q.count++)] = nextPage;
    for (const std::int32_t page : framePages) {
        if (page >= 0 && page <= 0xFFFF)
            q.candidates.push_back(static_cast<std::uint16_t>(page));
    }
    // Two references mean that pages[0] is the data page. Frames {5, -1, 2} with data page 7 and
    // next page 3 give pages {7, 3} and candidates {2, 5, 7}.
    if (q.count == 2)
        q.candidates.push_back(q.pages[0]);
    // std::unique drops only neighbouring duplicates, so the sort has to come first.
    std::sort(q.candidates.begin(), q.candidates.end());
    q.candidates.erase(std::unique(q.candidates.begin(), q.candidates.end()), q.candidates.end());
    return q;
}

namespace {

CheckVerdict verdict(bool right)
{
    return right ? CheckVerdict::Right : CheckVerdict::Wrong;
}

bool questionsFit(const CheckQuestions& q, const StepSummary& done)
{
    // The counts are compared before the pages, so the loop reads only entries filled on both
    // sides.
    if (q.endOfFile || done.kind != StepSummary::Kind::References || q.count != done.noteCount)
        return false;
    for (int i = 0; i < q.count; ++i) {
        if (q.pages[static_cast<std::size_t>(i)] != done.notes[static_cast<std::size_t>(i)].page)
            return false;
    }
    return true;
}

void count(CheckStepMarks& m, CheckVerdict v)
{
    // Unanswered and NotAsked leave both counters alone, which keeps skipped questions out of the
    // score.
    if (v == CheckVerdict::Right || v == CheckVerdict::Wrong)
        ++m.asked;
    if (v == CheckVerdict::Right)
        ++m.right;
}

} // namespace

CheckStepMarks MarkCommand(const CheckQuestions& questions, const CheckAnswers& answers, const StepSummary& done)
{
    CheckStepMarks m;
    m.done = done;
    if (done.kind != StepSummary::Kind::References)
        return m;
    const bool fit = questionsFit(questions, done);
    for (int i = 0; i < done.noteCount && i < static_cast<int>(m.marks.size()); ++i) {
        const ReferenceNote& note = done.notes[static_cast<std::size_t>(i)];
        CheckMark& mark = m.marks[static_cast<std::size_t>(i)];
        // Without a fit the mark keeps its default answer, Said::Nothing, and the verdicts below
        // come out as Unanswered.
        if (fit)
            mark.answer = answers[static_cast<std::size_t>(i)];
        const CheckAnswer& a = mark.answer;
        mark.hitOrFault = a.said == CheckAnswer::Said::Nothing
                              ? CheckVerdict::Unanswered
                              : verdict((a.said == CheckAnswer::Said::Fault) == note.fault);
        // For a fault that evicted page 4, the answer "fault, 4" adds 2 asked and 2 right, "fault,
        // 6" adds 2 and 1, and "hit" adds 1 and 0.
        if (note.fault && questions.askVictim) {
            mark.victim = a.said != CheckAnswer::Said::Fault || a.victim < 0 ? CheckVerdict::Unanswered
                                                                             : verdict(a.victim == note.evicted);
        }
        count(m, mark.hitOrFault);
        count(m, mark.victim);
    }
    return m;
}

void CheckRecord::reset()
{
    m_steps.clear();
    m_beforeLoad.clear();
    m_keptBeforeLoad = false;
}

void CheckRecord::runLoaded()
{
    // At a second Load with no command between, the marks already kept stay, since they are the
    // ones an undo needs.
    if (!m_keptBeforeLoad)
        m_beforeLoad.swap(m_steps);
    m_steps.clear();
    m_keptBeforeLoad = true;
}

void CheckRecord::commandStarted()
{
    if (m_keptBeforeLoad) {
        m_beforeLoad.clear();
        m_keptBeforeLoad = false;
    }
}

void CheckRecord::commandMarked(int step, const CheckStepMarks& marks)
{
    if (step < 1)
        return;
    const auto before = static_cast<std::size_t>(step - 1);
    // Recording step 3 over five recorded steps keeps steps 1 and 2 and drops the rest, so a step
    // taken again replaces its old future.
    if (m_steps.size() > before)
        m_steps.resize(before);
    // A copy, not a reference: the push_back calls below may move the stored totals.
    const Score last = m_steps.empty() ? Score() : m_steps.total(m_steps.size() - 1);
    // Commands the record missed (one an error ended) asked nothing.
    while (m_steps.size() < before)
        m_steps.push_back(CheckStepMarks(), last);
    m_steps.push_back(marks, Score{last.right + marks.right, last.asked + marks.asked});
}

void CheckRecord::commandUndone(int step)
{
    // A Load between the command and its undo: the marks before it come back.
    if (m_keptBeforeLoad) {
        // The swap precedes the cut below, so that the cut applies to the marks brought back.
        m_steps.swap(m_beforeLoad);
        m_beforeLoad.clear();
        m_keptBeforeLoad = false;
    }
    if (step >= 0 && m_steps.size() > static_cast<std::size_t>(step))
        m_steps.resize(static_cast<std::size_t>(step));
}

CheckRecord::Score CheckRecord::scoreUpTo(int step) const
{
    // A step past the last recorded one gets the last total.
    const int n = std::min(step, static_cast<int>(m_steps.size()));
    return n <= 0 ? Score() : m_steps.total(static_cast<std::size_t>(n - 1));
}

const CheckStepMarks* CheckRecord::marksOf(int step) const
{
    if (step < 1 || step > static_cast<int>(m_steps.size()))
        return nullptr;
    // The pointer leads into the record or to a shared empty value, so use it before the record
    // changes again. A recorded step without marks gives the empty value, not null.
    return &m_steps.marks(static_cast<std::size_t>(step - 1));
}

void CheckRecord::Steps::clear()
{
    m_totals.clear();
    m_marks.clear();
}

void CheckRecord::Steps::resize(std::size_t count)
{
    if (count >= m_totals.size())
        return;
    m_totals.resize(count);
    // m_marks is sparse and goes by index, not by position: cutting to 3 steps drops the entries
    // with index 3 and above, however many there are.
    while (!m_marks.empty() && m_marks.back().first >= count)
        m_marks.pop_back();
}

void CheckRecord::Steps::push_back(const CheckStepMarks& marks, const Score& total)
{
    const bool none = marks.done.kind == StepSummary::Kind::None && marks.asked == 0
                      && std::all_of(marks.marks.begin(), marks.marks.end(), [](const CheckMark& m) {
                             return m.hitOrFault == CheckVerdict::NotAsked && m.victim == CheckVerdict::NotAsked
                                    && m.answer == CheckAnswer();
                         });
    // The index is the size of m_totals before its own push below; swapping the two would file the
    // marks one step late.
    if (!none)
        m_marks.emplace_back(m_totals.size(), marks);
    m_totals.push_back(total);
}

const CheckStepMarks& CheckRecord::Steps::marks(std::size_t index) const
{
    static const CheckStepMarks nothing;
    const auto it = std::lower_bound(m_marks.begin(), m_marks.end(), index,
                                     [](const std::pair<std::size_t, CheckStepMarks>& m, std::size_t i) {
                                         return m.first < i;
                                     });
    // lower_bound may land on a later step: with marks at 0 and 4, index 2 finds 4, and the
    // equality test turns that into the empty value.
    return it != m_marks.end() && it->first == index ? it->second : nothing;
}

void CheckRecord::Steps::swap(Steps& other)
{
    m_totals.swap(other.m_totals);
    m_marks.swap(other.m_marks);
}

QString CheckScoreText(const CheckRecord::Score& score)
{
    return QCoreApplication::translate("KnowledgeCheck", "верно %1 из %2").arg(score.right).arg(score.asked);
}
