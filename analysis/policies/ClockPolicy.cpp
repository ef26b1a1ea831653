#include "analysis/policies/ClockPolicy.h"

#include <algorithm>
#include <vector>

namespace {

// CLOCK (second chance). Every reference sets its frame's bit, a page brought
// in has its bit set. On a fault the hand clears the set bits it passes and
// stops at the first frame whose bit is clear; the page there is replaced and
// the hand moves one frame on. Warm: every bit set, the hand at frame 0.
// Cold: an empty frame counts as one with a clear bit, so the hand finds
// them in order and stands at frame 0 again when they are full.
class ClockPolicy final : public ReplacementPolicy {
public:
    explicit ClockPolicy(const PolicySetup& setup)
        : m_frames(setup.frames), m_bit(setup.frames, setup.start == ReplayStart::Warm ? 1 : 0)
    {
    }
    void hit(int frame, int) override { m_bit[frame] = 1; }
    // The first clear bit from the hand on; with every bit set the hand
    // goes round once, clearing them all, and stops where it began.
    int victim(int) const override
    {
        int f = m_hand;
        for (int k = 0; k < m_frames; ++k) {
            if (m_bit[f] == 0)
                return f;
            f = next(f);
        }
        return m_hand;
    }
    void pageIn(int frame, int, bool) override
    {
        if (m_bit[frame] != 0) { // every bit was set: the hand went round
            std::fill(m_bit.begin(), m_bit.end(), 0);
        } else {
            for (int f = m_hand; f != frame; f = next(f))
                m_bit[f] = 0;
        }
        m_bit[frame] = 1;
        m_hand = next(frame);
    }
    VictimFigures figures(int frame, int) const override
    {
        if (m_bit[frame] != 0)
            return {m_frames, 0};
        std::int64_t cleared = 0;
        for (int f = m_hand; f != frame; f = next(f))
            cleared += m_bit[f];
        return {cleared, 0};
    }

private:
    int next(int f) const { return f + 1 == m_frames ? 0 : f + 1; }

    int m_frames;
    int m_hand = 0;
    std::vector<std::uint8_t> m_bit;
};

} // namespace

std::unique_ptr<ReplacementPolicy> MakeClockPolicy(const PolicySetup& setup)
{
    return std::make_unique<ClockPolicy>(setup);
}
