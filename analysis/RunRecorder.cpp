/*
 * Keeps a run as parallel sequences (references, fault flags, packed steps, fault details) tied
 * together by the counts each step stores of what came before it. For a faulting reference the
 * events come as clockVictimChosen() (CLOCK only), pageIn(), pageReferenced(), between
 * commandStarted() and commandFinished(). Undo cuts the sequences back to the counts in m_saved,
 * while rewind() moves their tails to and from m_future and then rebuilds the frame book. Step 0
 * is the Load, so a command's number is also its index in the steps.
 */
#include "analysis/RunRecorder.h"

#include <algorithm>

// ---- the records as kept

StepRecord StepRecords::operator[](std::size_t index) const
{
    // The fault details are found by counting: with faultsBefore 5 and only bit 1 of faulted set,
    // note 0 is a hit and note 1 takes m_faults[5].
    const Packed& p = m_steps[index];
    StepRecord r;
    r.row = p.row;
    r.firstReference = p.firstReference;
    r.faultsBefore = static_cast<int>(p.faultsBefore);
    StepSummary& s = r.summary;
    s.kind = static_cast<StepSummary::Kind>(p.kind);
    if (s.kind == StepSummary::Kind::Load)
        s.physicalPages = m_physicalPages;
    if (p.strategy >= 0)
        s.strategy = static_cast<StrategyId>(p.strategy);
    std::size_t fault = p.faultsBefore;
    for (std::size_t n = 0; n < p.noteCount; ++n) {
        ReferenceNote& note = s.notes[n];
        note.page = p.pages[n];
        note.frame = p.frames[n];
        note.fault = (p.faulted >> n) & 1U;
        if (note.fault && fault < m_faults.size()) {
            const Fault& f = m_faults[fault++];
            note.evicted = f.evicted;
            note.reason = f.reason;
        }
    }
    s.noteCount = p.noteCount;
    return r;
}

void StepRecords::clear()
{
    m_steps.clear();
    m_faults.clear();
    m_physicalPages = 0;
}

void StepRecords::swap(StepRecords& other)
{
    m_steps.swap(other.m_steps);
    m_faults.swap(other.m_faults);
    std::swap(m_physicalPages, other.m_physicalPages);
}

// ---- the recorder

void RunRecorder::reset()
{
    m_active = false;
    m_now = Figures();
    m_saved = Figures();
    m_run.clear();
    m_future.clear();
    m_evictedPage = -1;
    m_victimReason = VictimReason();
    m_book.clear();
    m_savedBeforeLoad = false;
    m_previous.clear();
    m_previousBook.clear();
}

void RunRecorder::runLoaded(int physicalPages)
{
    // Only the first of several Loads in a row saves the run, since m_saved belongs to the run
    // before them and an undo must find that one again. m_saved is left as it is for the same
    // reason.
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
    StepRecords::Packed load;
    load.kind = static_cast<std::uint8_t>(StepSummary::Kind::Load);
    m_run.steps.m_steps.push_back(load);
    m_run.steps.m_physicalPages = physicalPages;
}

// Sets the checkpoint and opens the command's record. The order matters: the book is copied and
// the counts are saved while the run still ends with the previous step, and the future is compared
// with the index the new step is about to get.
void RunRecorder::commandStarted(int row, StrategyId strategy)
{
    // From here on an undo belongs to this command, so the run from before the Load is no longer
    // needed.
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
    // Saved before the command is counted, so that an undo takes the count back as well.
    m_saved = m_now;
    ++m_now.commands;
    // The step the future begins with is the one being made; a future
    // further on waits for the steps before it.
    if (futureContinues())
        dropFirstOfFuture();
    else if (m_future.from < m_run.steps.size())
        m_future.clear();
    StepRecords::Packed step;
    step.row = row;
    step.strategy = static_cast<std::int8_t>(strategy);
    step.firstReference = static_cast<std::uint32_t>(m_run.pages.size());
    step.faultsBefore = static_cast<std::uint32_t>(m_now.faults);
    m_run.steps.m_steps.push_back(step);
}

void RunRecorder::pageIn(std::uint16_t page, std::int32_t frame, std::int32_t evictedPage)
{
    m_evictedPage = evictedPage;
    // The figures as they were before this page-in, under the strategy of
    // the command in progress (LRU's before any: a page-in never comes
    // there).
    const std::int8_t strategy = m_run.steps.empty() ? -1 : m_run.steps.m_steps.back().strategy;
    // Asked before the book takes the page in, which overwrites the figures of the frame that
    // decided the choice. The answer waits in m_victimReason until pageReferenced() stores it with
    // the fault.
    m_victimReason =
        m_book.reasonFor(strategy >= 0 ? static_cast<StrategyId>(strategy) : StrategyId::Lru, frame);
    m_book.pageIn(page, frame, m_now.commands);
}

void RunRecorder::clockVictimChosen(std::int32_t victimFrame, const std::vector<std::int32_t>& clearedFrames)
{
    m_book.setClockChoice(victimFrame, clearedFrames);
}

void RunRecorder::pageReferenced(std::uint16_t page, bool fault, std::int32_t frame)
{
    // Every reference goes into the run's sequences, but only the first two of a command into its
    // notes. Those come first among its faults too, so counting from faultsBefore still finds
    // their details.
    m_run.pages.push_back(page);
    m_run.faulted.push_back(fault);
    if (fault) {
        ++m_now.faults;
        m_run.steps.m_faults.push_back(StepRecords::Fault{m_evictedPage, m_victimReason});
    }
    // Used up by this reference; a later one must not inherit it.
    m_victimReason = VictimReason();
    m_book.reference(page, frame, m_now.commands);
    if (m_run.steps.empty())
        return;
    StepRecords::Packed& step = m_run.steps.m_steps.back();
    if (step.noteCount < step.pages.size()) {
        const std::size_t n = step.noteCount++;
        step.pages[n] = page;
        step.frames[n] = frame;
        if (fault)
            step.faulted = static_cast<std::uint8_t>(step.faulted | (1U << n));
    }
}

void RunRecorder::commandFinished(bool endOfFile)
{
    if (!m_run.steps.empty())
        m_run.steps.m_steps.back().kind = static_cast<std::uint8_t>(endOfFile ? StepSummary::Kind::EndOfFile
                                                                              : StepSummary::Kind::References);
}

// Goes back to m_saved. The run from before a Load has to be swapped in first, because the saved
// counts are that run's and would cut the wrong sequences.
void RunRecorder::commandUndone()
{
    m_future.clear();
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
        m_run.steps.m_steps.resize(m_now.steps);
    if (m_run.steps.m_faults.size() > static_cast<std::size_t>(m_now.faults))
        m_run.steps.m_faults.resize(static_cast<std::size_t>(m_now.faults));
    // Copies of the book after steps that are gone would mislead a later rebuildBook(). The copy
    // of the step now last remains valid.
    while (!m_run.books.empty() && m_run.books.back().first >= static_cast<int>(m_run.steps.size()))
        m_run.books.pop_back();
}

// Called with the step just completed, before the next one changes the book. Step 0 is a multiple
// of any interval, so the Load gets a copy too.
void RunRecorder::keepBook(int step)
{
    if (step < 0 || step % m_run.bookInterval != 0)
        return;
    // After an undo or a rewind the same step comes by again, and its copy is already there; the
    // check also keeps the list ascending.
    if (!m_run.books.empty() && m_run.books.back().first >= step)
        return;
    m_run.books.emplace_back(step, m_book);
    thinBooks();
}

void RunRecorder::thinBooks()
{
    // With copies at 0 and 128, the one at 256 is too many: the interval becomes 256 and 0 and 256
    // stay. The one at 512 then leaves 0 and 512.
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

void RunRecorder::dropFuture()
{
    m_future.clear();
}

// Needs a future that is not empty and continues the run. The step's share of references and
// faults is the difference between its counts and those of the next step, or the end counts when
// it is the last one.
void RunRecorder::dropFirstOfFuture()
{
    Future& f = m_future;
    const StepRecords::Packed& first = f.steps.front();
    const std::size_t references =
        (f.steps.size() > 1 ? f.steps[1].firstReference : f.endReferences) - first.firstReference;
    const std::size_t faults = (f.steps.size() > 1 ? f.steps[1].faultsBefore : f.endFaults) - first.faultsBefore;
    const int step = static_cast<int>(m_run.steps.size());
    // The pages are kept last first, so the first step's references are at the end; the faults are
    // in run order and go from the front.
    f.pages.resize(f.pages.size() - references);
    f.faulted.resize(f.faulted.size() - references);
    f.faults.erase(f.faults.begin(), f.faults.begin() + static_cast<std::ptrdiff_t>(faults));
    f.steps.pop_front();
    ++f.from;
    // The copy for the step now being made goes too, as the new command may leave other frames.
    while (!f.books.empty() && f.books.front().first <= step)
        f.books.erase(f.books.begin());
}

// Needs a step before the run's last one. Steps and faults are pushed to the front, which keeps
// their order, while references are appended in reverse: with 8 and 9 set aside as 9 8, moving 6
// and 7 as well gives 9 8 7 6.
void RunRecorder::setAside(int step)
{
    Future& f = m_future;
    StepRecords& steps = m_run.steps;
    const std::size_t kept = static_cast<std::size_t>(step) + 1;
    // A future that already holds steps ends where it ended before, so its end counts stay.
    if (f.steps.empty()) {
        f.endReferences = m_run.pages.size();
        f.endFaults = steps.m_faults.size();
    }
    f.from = kept;
    const StepRecords::Packed& next = steps.m_steps[kept];
    // Both counts are read before the loop below removes the record that next refers to.
    const std::size_t references = next.firstReference;
    const std::size_t faults = next.faultsBefore;
    while (steps.m_steps.size() > kept) {
        f.steps.push_front(steps.m_steps.back());
        steps.m_steps.pop_back();
    }
    while (steps.m_faults.size() > faults) {
        f.faults.push_front(steps.m_faults.back());
        steps.m_faults.pop_back();
    }
    f.pages.insert(f.pages.end(), m_run.pages.rbegin(),
                   m_run.pages.rbegin() + static_cast<std::ptrdiff_t>(m_run.pages.size() - references));
    f.faulted.insert(f.faulted.end(), m_run.faulted.rbegin(),
                     m_run.faulted.rbegin() + static_cast<std::ptrdiff_t>(m_run.faulted.size() - references));
    m_run.pages.resize(references);
    m_run.faulted.resize(references);
    while (!m_run.books.empty() && m_run.books.back().first > step) {
        f.books.insert(f.books.begin(), std::move(m_run.books.back()));
        m_run.books.pop_back();
    }
}

// The reverse of setAside(), for a step the future reaches. Once the steps have moved, the first
// one left in the future tells how many references and faults the run must have; with none left,
// the end counts do.
void RunRecorder::takeBack(int step)
{
    Future& f = m_future;
    StepRecords& steps = m_run.steps;
    const std::size_t kept = static_cast<std::size_t>(step) + 1;
    while (steps.m_steps.size() < kept) {
        steps.m_steps.push_back(f.steps.front());
        f.steps.pop_front();
    }
    f.from = kept;
    const std::size_t references = f.steps.empty() ? f.endReferences : f.steps.front().firstReference;
    const std::size_t faults = f.steps.empty() ? f.endFaults : f.steps.front().faultsBefore;
    const std::size_t moved = references - m_run.pages.size();
    m_run.pages.insert(m_run.pages.end(), f.pages.rbegin(), f.pages.rbegin() + static_cast<std::ptrdiff_t>(moved));
    m_run.faulted.insert(m_run.faulted.end(), f.faulted.rbegin(),
                         f.faulted.rbegin() + static_cast<std::ptrdiff_t>(moved));
    f.pages.resize(f.pages.size() - moved);
    f.faulted.resize(f.faulted.size() - moved);
    const std::size_t movedFaults = faults - steps.m_faults.size();
    steps.m_faults.insert(steps.m_faults.end(), f.faults.begin(), f.faults.begin() + static_cast<std::ptrdiff_t>(movedFaults));
    f.faults.erase(f.faults.begin(), f.faults.begin() + static_cast<std::ptrdiff_t>(movedFaults));
    while (!f.books.empty() && f.books.front().first <= step) {
        m_run.books.push_back(std::move(f.books.front()));
        f.books.erase(f.books.begin());
    }
    // The copies that came back may be more than MaxBookCopies.
    thinBooks();
}

// With steps 0 to 9, rewind(4) sets five aside; rewind(9) is then allowed, as 4 + 5 reaches it,
// and takes them back. A step equal to the last moves nothing, but still renews the checkpoint and
// rebuilds the book.
bool RunRecorder::rewind(int step)
{
    if (!m_active || step < 0 || m_run.steps.empty()
        || m_run.steps.m_steps.front().kind != static_cast<std::uint8_t>(StepSummary::Kind::Load))
        return false;
    // A future that does not follow directly on the last step cannot be joined to the run.
    if (!futureContinues())
        m_future.clear();
    const int last = static_cast<int>(m_run.steps.size()) - 1;
    if (step > last + futureSteps())
        return false;
    if (step < last)
        setAside(step);
    else if (step > last)
        takeBack(step);

    const std::size_t kept = static_cast<std::size_t>(step) + 1;
    m_now.faults = static_cast<int>(m_run.steps.m_faults.size());
    m_now.commands = step;
    m_now.references = m_run.pages.size();
    m_now.steps = kept;
    // The checkpoint is the present state and the run before a Load is let go, so an undo has
    // nothing to give back until the next command.
    m_saved = m_now;
    m_savedBeforeLoad = false;
    m_previous.clear();
    m_previousBook.clear();
    m_evictedPage = -1;
    m_victimReason = VictimReason();
    rebuildBook(step, last);
    return true;
}

void RunRecorder::rebuildBook(int step, int from)
{
    // The nearest start before the step: the book as it stands (when the
    // record went forward) or a copy.
    int start = step > from ? from : -1;
    const BookCopies& books = m_run.books;
    // Finds the first copy after step; the one before it, if there is one, is the latest that can
    // be used. Going back to 200 with copies at 0 and 128 takes 128 and makes steps 129 to 200
    // again.
    const auto copy = std::upper_bound(books.begin(), books.end(), step,
                                       [](int s, const std::pair<int, FrameBook>& b) { return s < b.first; });
    // Going forward, the book as it stands is kept unless a copy lies nearer to the goal.
    if (copy != books.begin() && (copy - 1)->first > start) {
        m_book = (copy - 1)->second;
        start = (copy - 1)->first;
    } else if (start < 0) {
        m_book.load(m_run.steps.m_physicalPages);
    }
    // j is the number the step had as m_now.commands when it was first made, so the book gets the
    // same step numbers again.
    for (int j = start + 1; j <= step; ++j) {
        const StepRecords::Packed& s = m_run.steps.m_steps[static_cast<std::size_t>(j)];
        for (std::size_t n = 0; n < s.noteCount; ++n)
            m_book.redo(s.pages[n], (s.faulted >> n) & 1U, s.frames[n], j);
    }
    // The references made again belong to finished steps, not to a command that an undo could take
    // back.
    m_book.beginCommand();
}

StepRecord RunRecorder::current() const
{
    // A command that ended before it was over (an error box) explains
    // nothing; the one before it stays on show.
    const auto& steps = m_run.steps.m_steps;
    for (std::size_t i = steps.size(); i > 0; --i)
        if (steps[i - 1].kind != static_cast<std::uint8_t>(StepSummary::Kind::None))
            return m_run.steps[i - 1];
    return StepRecord();
}

double RunRecorder::faultPercent() const
{
    return m_run.pages.empty() ? 0.0 : 100.0 * m_now.faults / static_cast<double>(m_run.pages.size());
}
