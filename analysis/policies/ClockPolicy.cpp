#include "analysis/policies/ClockPolicy.h"

#include "analysis/policies/ClockHand.h"

#include <vector>

namespace {

// CLOCK (second chance). Every reference sets its frame's bit, a page brought
// in has its bit set. On a fault the hand clears the set bits it passes and
// stops at the first frame whose bit is clear; the page there is replaced and
// the hand moves one frame on (ClockHand). Warm: every bit set, the hand at
// frame 0. Cold: an empty frame counts as one with a clear bit, so the hand
// finds them in order and stands at frame 0 again when they are full.
class ClockPolicy final : public ReplacementPolicy {
public:
    explicit ClockPolicy(const PolicySetup& setup) : m_bit(setup.frames, setup.start == ReplayStart::Warm ? 1 : 0) {}
    void hit(int frame, int) override { m_bit[frame] = 1; }
    int victim(int) const override { return ClockHand::victim(m_bit, m_hand); }
    void pageIn(int frame, int, bool) override { ClockHand::sweepTo(m_bit, m_hand, frame); }
    VictimFigures figures(int frame, int) const override { return {ClockHand::cleared(m_bit, m_hand, frame), 0}; }
    // The hand, the frame's bit and, of a page-in, the bits the hand clears
    // on its way (from the hand on, every frame after a round): nothing more
    // when all of them were set, as for the frame victim() names.
    void saveUndo(PolicyUndo& undo, PolicyEvent event, int frame, int) const override
    {
        undo.event = event;
        undo.frame = frame;
        undo.place = m_hand;
        undo.value = m_bit[frame];
        undo.lost.clear();
        if (event == PolicyEvent::Hit)
            return;
        const bool round = m_bit[frame] != 0;
        int count = 0;
        bool allSet = true;
        forEachSwept(m_hand, frame, round, [&](int f) {
            allSet = allSet && m_bit[f] != 0;
            ++count;
        });
        if (allSet)
            return;
        undo.lost.assign((static_cast<std::size_t>(count) + 7) / 8, 0);
        int k = 0;
        forEachSwept(m_hand, frame, round, [&](int f) {
            undo.lost[k / 8] = static_cast<std::uint8_t>(undo.lost[k / 8] | m_bit[f] << (k % 8));
            ++k;
        });
    }
    void undo(const PolicyUndo& undo) override
    {
        const int frame = undo.frame;
        if (undo.event != PolicyEvent::Hit) {
            int k = 0;
            forEachSwept(undo.place, frame, undo.value != 0, [&](int f) {
                m_bit[f] = undo.lost.empty() ? 1 : static_cast<std::uint8_t>(undo.lost[k / 8] >> (k % 8) & 1U);
                ++k;
            });
            m_hand = undo.place;
        }
        m_bit[frame] = static_cast<std::uint8_t>(undo.value);
    }

private:
    // The frames whose bits a page-in into `frame` clears with the hand at
    // `from`: up to the frame, left out, or every frame from `from` on after
    // a round.
    template <typename Visit>
    void forEachSwept(int from, int frame, bool round, Visit&& visit) const
    {
        const int frames = static_cast<int>(m_bit.size());
        for (int k = 0, f = from; round ? k < frames : f != frame; ++k, f = ClockHand::next(f, frames))
            visit(f);
    }

    int m_hand = 0;
    std::vector<std::uint8_t> m_bit;
};

} // namespace

std::unique_ptr<ReplacementPolicy> MakeClockPolicy(const PolicySetup& setup)
{
    return std::make_unique<ClockPolicy>(setup);
}
