#include "analysis/RunRecorder.h"

#include <algorithm>

void RunRecorder::reset()
{
    m_active = false;
    m_now = Figures();
    m_saved = Figures();
    m_run.clear();
    m_evictedPage = -1;
    m_victimReason = VictimReason();
    m_book.clear();
    m_savedBeforeLoad = false;
    m_previous.clear();
    m_previousBook.clear();
}

void RunRecorder::runLoaded(int physicalPages)
{
    if (!m_savedBeforeLoad) {
        m_previous.swap(m_run);
        m_previousBook.swap(m_book);
    }
    m_run.clear();
    m_book.load(physicalPages);
    m_victimReason = VictimReason();
    m_savedBeforeLoad = true;
    m_now = Figures();
    m_active = true;
    m_evictedPage = -1;
    StepRecord load;
    load.summary.kind = StepSummary::Kind::Load;
    load.summary.physicalPages = physicalPages;
    m_run.steps.push_back(load);
}

void RunRecorder::commandStarted(int row, StrategyId strategy)
{
    if (m_savedBeforeLoad) {
        m_savedBeforeLoad = false;
        m_previous.clear();
        m_previousBook.clear();
    }
    m_book.beginCommand();
    keepBook(static_cast<int>(m_run.steps.size()) - 1);
    m_victimReason = VictimReason();
    m_now.references = m_run.pages.size();
    m_now.steps = m_run.steps.size();
    m_saved = m_now;
    ++m_now.commands;
    StepRecord step;
    step.row = row;
    step.summary.strategy = strategy;
    step.firstReference = m_run.pages.size();
    step.faultsBefore = m_now.faults;
    m_run.steps.push_back(step);
}

void RunRecorder::pageIn(std::uint16_t page, std::int32_t frame, std::int32_t evictedPage)
{
    m_evictedPage = evictedPage;
    // The figures as they were before this page-in, under the strategy of
    // the command in progress (LRU's before any: a page-in never comes
    // there).
    const std::optional<StrategyId> strategy =
        m_run.steps.empty() ? std::nullopt : m_run.steps.back().summary.strategy;
    m_victimReason = m_book.reasonFor(strategy.value_or(StrategyId::Lru), frame);
    m_book.pageIn(page, frame, m_now.commands);
}

void RunRecorder::clockVictimChosen(std::int32_t victimFrame, const std::vector<std::int32_t>& clearedFrames)
{
    m_book.setClockChoice(victimFrame, clearedFrames);
}

void RunRecorder::pageReferenced(std::uint16_t page, bool fault, std::int32_t frame)
{
    m_run.pages.push_back(page);
    m_run.faulted.push_back(fault);
    if (fault)
        ++m_now.faults;
    ReferenceNote note;
    note.page = page;
    note.fault = fault;
    note.frame = frame;
    note.evicted = fault ? m_evictedPage : -1;
    if (fault)
        note.reason = m_victimReason;
    m_victimReason = VictimReason();
    m_book.reference(page, frame, m_now.commands);
    if (!m_run.steps.empty())
        m_run.steps.back().summary.addNote(note);
}

void RunRecorder::commandFinished(bool endOfFile)
{
    if (!m_run.steps.empty())
        m_run.steps.back().summary.kind = endOfFile ? StepSummary::Kind::EndOfFile
                                                    : StepSummary::Kind::References;
}

void RunRecorder::commandUndone()
{
    if (m_savedBeforeLoad) {
        m_run.swap(m_previous);
        m_book.swap(m_previousBook);
        m_previousBook.clear();
        m_savedBeforeLoad = false;
    }
    m_book.undoCommand();
    m_victimReason = VictimReason();
    m_now = m_saved;
    if (m_run.pages.size() > m_now.references) {
        m_run.pages.resize(m_now.references);
        m_run.faulted.resize(m_now.references);
    }
    if (m_run.steps.size() > m_now.steps)
        m_run.steps.resize(m_now.steps);
    while (!m_run.books.empty() && m_run.books.back().first >= static_cast<int>(m_run.steps.size()))
        m_run.books.pop_back();
}

void RunRecorder::keepBook(int step)
{
    if (step < 0 || step % m_run.bookInterval != 0)
        return;
    if (!m_run.books.empty() && m_run.books.back().first >= step)
        return;
    m_run.books.emplace_back(step, m_book);
    while (static_cast<int>(m_run.books.size()) > MaxBookCopies) {
        m_run.bookInterval *= 2;
        const int interval = m_run.bookInterval;
        m_run.books.erase(std::remove_if(m_run.books.begin(), m_run.books.end(),
                                         [interval](const std::pair<int, FrameBook>& b) {
                                             return b.first % interval != 0;
                                         }),
                          m_run.books.end());
    }
}

bool RunRecorder::rewind(int step)
{
    if (!m_active || step < 0 || step >= static_cast<int>(m_run.steps.size())
        || m_run.steps.front().summary.kind != StepSummary::Kind::Load)
        return false;
    const std::size_t kept = static_cast<std::size_t>(step) + 1;
    if (kept < m_run.steps.size()) {
        const StepRecord& next = m_run.steps[kept];
        m_run.pages.resize(next.firstReference);
        m_run.faulted.resize(next.firstReference);
        m_now.faults = next.faultsBefore;
        m_run.steps.resize(kept);
    }
    m_now.commands = step;
    m_now.references = m_run.pages.size();
    m_now.steps = m_run.steps.size();
    m_saved = m_now;
    m_savedBeforeLoad = false;
    m_previous.clear();
    m_previousBook.clear();
    m_evictedPage = -1;
    m_victimReason = VictimReason();

    // The frames: from the nearest copy, the references after it made again.
    while (!m_run.books.empty() && m_run.books.back().first > step)
        m_run.books.pop_back();
    int from = 0;
    if (m_run.books.empty()) {
        m_book.load(m_run.steps.front().summary.physicalPages);
    } else {
        m_book = m_run.books.back().second;
        from = m_run.books.back().first + 1;
    }
    for (int j = from; j <= step; ++j) {
        const StepSummary& s = m_run.steps[static_cast<std::size_t>(j)].summary;
        for (int n = 0; n < s.noteCount; ++n) {
            const ReferenceNote& note = s.notes[static_cast<std::size_t>(n)];
            if (note.fault)
                m_book.pageIn(note.page, note.frame, j);
            m_book.reference(note.page, note.frame, j);
        }
    }
    m_book.beginCommand();
    return true;
}

const StepRecord& RunRecorder::current() const
{
    // A command that ended before it was over (an error box) explains
    // nothing; the one before it stays on show.
    static const StepRecord none;
    for (auto it = m_run.steps.rbegin(); it != m_run.steps.rend(); ++it)
        if (it->summary.kind != StepSummary::Kind::None)
            return *it;
    return none;
}

double RunRecorder::faultPercent() const
{
    return m_run.pages.empty() ? 0.0 : 100.0 * m_now.faults / static_cast<double>(m_run.pages.size());
}
