/*
 * Keeps the CLOCK ring of the running simulation and can take it back to one checkpoint. The
 * methods that change a frame call note first, which logs its old page and bit while a checkpoint
 * is open; restore replays that log backwards. A Load replaces the whole ring, so from then on a
 * full copy stands in for the log.
 */
#include "analysis/ClockRing.h"

#include "analysis/policies/ClockHand.h"

#include <utility>

void ClockRing::clear()
{
    m_now = State();
    m_checkpoint = false;
    m_savedHand = 0;
    m_changes.clear();
    m_savedBeforeLoad = false;
    m_beforeLoad = State();
}

void ClockRing::load(int frames)
{
    if (m_checkpoint && !m_savedBeforeLoad) {
        // The checkpoint predates this Load: keep its ring whole, the
        // changes no longer lead back to it. A second Load keeps it too.
        m_beforeLoad = checkpointState();
        m_savedBeforeLoad = true;
        m_changes.clear();
    }
    const int n = frames > 0 ? frames : 0;
    m_now.bits.assign(static_cast<std::size_t>(n), 1);
    m_now.pages.resize(static_cast<std::size_t>(n));
    for (int f = 0; f < n; ++f)
        m_now.pages[static_cast<std::size_t>(f)] = f;
    m_now.hand = 0;
}

void ClockRing::note(int frame)
{
    // Once a Load has saved the checkpoint's ring whole, restore ignores the log, so nothing more
    // is added to it.
    if (m_checkpoint && !m_savedBeforeLoad) {
        const auto f = static_cast<std::size_t>(frame);
        m_changes.push_back({frame, m_now.pages[f], m_now.bits[f]});
    }
}

void ClockRing::reference(int frame)
{
    if (!valid(frame))
        return;
    std::uint8_t& b = m_now.bits[static_cast<std::size_t>(frame)];
    // A bit already set needs no entry, so repeated hits do not lengthen the log.
    if (b != 0)
        return;
    note(frame);
    b = 1;
}

int ClockRing::chooseVictim(std::vector<int>* cleared)
{
    if (frames() == 0)
        return -1;
    // The rule is the CLOCK policy's own (ClockHand); the ring notes every
    // frame before its bit changes, and lists those the hand clears.
    return ClockHand::sweep(m_now.bits, m_now.hand, [this, cleared](int frame, bool clearing) {
        note(frame);
        if (clearing && cleared != nullptr)
            cleared->push_back(frame);
    });
}

void ClockRing::pageIn(int frame, int page)
{
    if (!valid(frame))
        return;
    note(frame);
    m_now.pages[static_cast<std::size_t>(frame)] = page;
}

bool ClockRing::bit(int frame) const
{
    return valid(frame) && m_now.bits[static_cast<std::size_t>(frame)] != 0;
}

int ClockRing::page(int frame) const
{
    return valid(frame) ? m_now.pages[static_cast<std::size_t>(frame)] : -1;
}

void ClockRing::setState(const State& state)
{
    // clear empties m_now before the copy, so state must not refer to this ring's own state().
    clear();
    m_now = state;
}

void ClockRing::checkpoint()
{
    m_checkpoint = true;
    m_savedHand = m_now.hand;
    m_changes.clear();
    m_savedBeforeLoad = false;
    m_beforeLoad = State();
}

ClockRing::State ClockRing::checkpointState() const
{
    State s = m_now;
    undoChanges(s);
    return s;
}

void ClockRing::undoChanges(State& s) const
{
    // Newest first matters when a frame changed twice. If frame 2 held page 5 with bit 0, then got
    // bit 1, then page 9, the log is (5, 0), (5, 1); going backwards ends at page 5, bit 0, while
    // going forwards would leave bit 1.
    for (auto it = m_changes.rbegin(); it != m_changes.rend(); ++it) {
        const auto f = static_cast<std::size_t>(it->frame);
        s.bits[f] = it->bit;
        s.pages[f] = it->page;
    }
    s.hand = m_savedHand;
}

bool ClockRing::restore()
{
    if (!m_checkpoint)
        return false;
    if (m_savedBeforeLoad)
        m_now = std::move(m_beforeLoad);
    else
        undoChanges(m_now);
    // The checkpoint is used up, so a second restore returns false until checkpoint is called
    // again.
    m_checkpoint = false;
    m_changes.clear();
    m_savedBeforeLoad = false;
    m_beforeLoad = State();
    return true;
}
