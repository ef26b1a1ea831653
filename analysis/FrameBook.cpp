/*
 * Tracks page, load step, last reference and counter per frame, and turns them into the figures
 * that explain a victim. Within a command, beginCommand comes first, then on a fault reasonFor,
 * pageIn and reference; reasonFor has to precede pageIn, which overwrites the victim's page and
 * load step and drops the CLOCK choice. pageIn and reference log each frame before changing it, so
 * undoCommand can roll back. The running number m_order gives the references a total order, which
 * steps cannot, since one command may make several.
 */
#include "analysis/FrameBook.h"

#include <algorithm>
#include <utility>

namespace {

// The few frames that come first in some order, kept sorted while the
// frames are scanned once: O(frames) for a fixed number listed.
template <typename Before>
struct FirstFew {
    std::array<std::int32_t, VictimReason::Listed> frames{};
    int size = 0;
    Before before;

    explicit FirstFew(Before b) : before(b) {}
    void offer(std::int32_t f)
    {
        // Walks up from the end past the frames that f precedes. Equal frames keep the order in
        // which they were offered, as before must be a strict order.
        int at = size;
        while (at > 0 && before(f, frames[static_cast<std::size_t>(at - 1)]))
            --at;
        if (at >= VictimReason::Listed)
            return;
        // Shifts the later entries down one place; when the list is full, the last one drops out.
        for (int k = std::min(size, VictimReason::Listed - 1); k > at; --k)
            frames[static_cast<std::size_t>(k)] = frames[static_cast<std::size_t>(k - 1)];
        frames[static_cast<std::size_t>(at)] = f;
        size = std::min(size + 1, VictimReason::Listed);
    }
};

} // namespace

void FrameBook::clear()
{
    m_frames.clear();
    m_order = 0;
    m_log.clear();
    m_orderAtStart = 0;
    m_clock = ClockChoice();
}

void FrameBook::load(int frames)
{
    clear();
    const int n = std::max(frames, 0);
    m_frames.resize(static_cast<std::size_t>(n));
    for (int f = 0; f < n; ++f) {
        Frame& frame = m_frames[static_cast<std::size_t>(f)];
        frame.page = f;
        // Before every reference of the run, frame 0 the oldest: the Load's
        // LRU and FIFO lists end with frame 0, the LFU table too.
        frame.lastOrder = static_cast<std::int64_t>(f) - n;
    }
}

void FrameBook::beginCommand()
{
    m_log.clear();
    m_orderAtStart = m_order;
    m_clock = ClockChoice();
}

void FrameBook::undoCommand()
{
    // Newest first, because a fault logs the same frame twice, before pageIn and again before
    // reference. The older copy must be written last to bring back the page from before the fault.
    for (auto it = m_log.rbegin(); it != m_log.rend(); ++it)
        m_frames[static_cast<std::size_t>(it->frame)] = it->before;
    m_log.clear();
    m_order = m_orderAtStart;
    m_clock = ClockChoice();
}

// Must run before the frame is modified, since the log keeps a copy of its present values. The
// caller has already checked the index.
void FrameBook::change(std::int32_t frame)
{
    m_log.push_back(Change{frame, m_frames[static_cast<std::size_t>(frame)]});
}

void FrameBook::setClockChoice(std::int32_t victimFrame, const std::vector<std::int32_t>& clearedFrames)
{
    m_clock = ClockChoice();
    m_clock.valid = true;
    m_clock.victim = victimFrame;
    // The count covers all cleared frames, while first holds at most Listed of them; last is
    // stored apart because it may lie beyond that list.
    m_clock.count = static_cast<std::int32_t>(clearedFrames.size());
    if (!clearedFrames.empty())
        m_clock.last = clearedFrames.back();
    for (std::size_t k = 0; k < clearedFrames.size() && k < m_clock.first.size(); ++k)
        m_clock.first[k] = static_cast<std::uint16_t>(std::max(clearedFrames[k], 0));
}

void FrameBook::pageIn(std::uint16_t page, std::int32_t frame, int step)
{
    // Cleared even for an invalid frame, so a CLOCK choice never serves a later page-in.
    m_clock = ClockChoice();
    if (!valid(frame))
        return;
    change(frame);
    Frame& f = m_frames[static_cast<std::size_t>(frame)];
    f.page = page;
    f.loadStep = step;
}

void FrameBook::reference(std::uint16_t page, std::int32_t frame, int step)
{
    // The number is used up even when the frame is invalid, so references() counts every call.
    const std::int64_t order = m_order++;
    if (!valid(frame))
        return;
    change(frame);
    Frame& f = m_frames[static_cast<std::size_t>(frame)];
    f.page = page;
    f.lastStep = step;
    f.lastOrder = order;
    ++f.counter;
}

void FrameBook::redo(std::uint16_t page, bool fault, std::int32_t frame, int step)
{
    // Advances m_order just as reference() does, so that replaying the same references on a copied
    // book gives equal orders. As nothing is logged, undoCommand cannot restore the frame fields
    // changed here.
    const std::int64_t order = m_order++;
    if (!valid(frame))
        return;
    Frame& f = m_frames[static_cast<std::size_t>(frame)];
    if (fault)
        f.loadStep = step;
    f.page = page;
    f.lastStep = step;
    f.lastOrder = order;
    ++f.counter;
}

VictimReason FrameBook::reasonFor(StrategyId strategy, std::int32_t victimFrame) const
{
    VictimReason r;
    if (strategy == StrategyId::Clock) {
        // A choice recorded for another victim is not used; the default reason is returned
        // instead.
        if (!m_clock.valid || m_clock.victim != victimFrame)
            return r;
        r.known = true;
        r.count = m_clock.count;
        r.lastCleared = m_clock.last;
        r.listed = static_cast<std::uint8_t>(std::min<std::int32_t>(m_clock.count, VictimReason::Listed));
        r.ids = m_clock.first;
        return r;
    }
    if (!valid(victimFrame))
        return r;
    switch (strategy) {
    case StrategyId::Lru:
        return lruReason(victimFrame);
    case StrategyId::Lfu:
        return lfuReason(victimFrame);
    case StrategyId::Fifo:
        return fifoReason(victimFrame);
    case StrategyId::Rnd:
        r.known = true;
        // Each frame was a candidate, so the count is the number of frames.
        r.count = static_cast<std::int32_t>(m_frames.size());
        return r;
    default:
        return r;
    }
}

// FIFO: the step the victim's page came in, and the other pages still in
// memory that came in at that same step (the Load's, or the other page of
// the same command), in frame order.
VictimReason FrameBook::fifoReason(std::int32_t victim) const
{
    VictimReason r;
    r.known = true;
    r.step = m_frames[static_cast<std::size_t>(victim)].loadStep;
    // The victim counts itself, and the count goes on past the Listed pages that are named. Right
    // after a Load of 4 frames, victim 0 gives step 0 and count 4, with pages 1, 2, 3 offered for
    // the list.
    r.count = 1;
    for (std::int32_t f = 0; f < static_cast<std::int32_t>(m_frames.size()); ++f) {
        const Frame& frame = m_frames[static_cast<std::size_t>(f)];
        if (f == victim || frame.page < 0 || frame.loadStep != r.step)
            continue;
        if (r.listed < VictimReason::Listed)
            r.ids[r.listed++] = static_cast<std::uint16_t>(frame.page);
        ++r.count;
    }
    return r;
}

// Lists the pages that would follow the victim, least recently referenced first. After a Load of 3
// frames and one reference to frame 0, the orders are 0, -2, -1; for victim 1 the list begins with
// page 2, then page 0. A step of -1 marks a page not referenced since the Load.
VictimReason FrameBook::lruReason(std::int32_t victim) const
{
    const auto older = [this](std::int32_t a, std::int32_t b) {
        return m_frames[static_cast<std::size_t>(a)].lastOrder < m_frames[static_cast<std::size_t>(b)].lastOrder;
    };
    FirstFew<decltype(older)> next(older);
    for (std::int32_t f = 0; f < static_cast<std::int32_t>(m_frames.size()); ++f)
        if (f != victim && m_frames[static_cast<std::size_t>(f)].page >= 0)
            next.offer(f);
    VictimReason r;
    r.known = true;
    r.step = m_frames[static_cast<std::size_t>(victim)].lastStep;
    r.listed = static_cast<std::uint8_t>(next.size);
    for (int k = 0; k < next.size; ++k) {
        const Frame& f = m_frames[static_cast<std::size_t>(next.frames[static_cast<std::size_t>(k)])];
        r.ids[static_cast<std::size_t>(k)] = static_cast<std::uint16_t>(f.page);
        r.steps[static_cast<std::size_t>(k)] = f.lastStep;
    }
    return r;
}

VictimReason FrameBook::lfuReason(std::int32_t victim) const
{
    const Frame& v = m_frames[static_cast<std::size_t>(victim)];
    // The other frames with the victim's counter stand above it in the
    // table, the one that reached the counter earliest right above it.
    const auto earlier = [this](std::int32_t a, std::int32_t b) {
        return m_frames[static_cast<std::size_t>(a)].lastOrder < m_frames[static_cast<std::size_t>(b)].lastOrder;
    };
    FirstFew<decltype(earlier)> tied(earlier);
    VictimReason r;
    r.known = true;
    r.counter = v.counter;
    r.step = v.lastStep;
    r.count = 1;
    for (std::int32_t f = 0; f < static_cast<std::int32_t>(m_frames.size()); ++f) {
        // Unlike the FIFO and LRU reasons, this one compares frames and puts frame numbers, not
        // pages, in ids. With counters 2, 1, 1, 3 and victim 1, only frame 2 ties, so count is 2.
        if (f == victim || m_frames[static_cast<std::size_t>(f)].counter != v.counter)
            continue;
        ++r.count;
        tied.offer(f);
    }
    r.listed = static_cast<std::uint8_t>(tied.size);
    for (int k = 0; k < tied.size; ++k) {
        const std::int32_t f = tied.frames[static_cast<std::size_t>(k)];
        r.ids[static_cast<std::size_t>(k)] = static_cast<std::uint16_t>(f);
        r.steps[static_cast<std::size_t>(k)] = m_frames[static_cast<std::size_t>(f)].lastStep;
    }
    return r;
}

// The log and its starting order move along with the frames, so each book can still undo its own
// current command.
void FrameBook::swap(FrameBook& other)
{
    m_frames.swap(other.m_frames);
    std::swap(m_order, other.m_order);
    m_log.swap(other.m_log);
    std::swap(m_orderAtStart, other.m_orderAtStart);
    std::swap(m_clock, other.m_clock);
}
