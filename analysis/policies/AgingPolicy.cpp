#include "analysis/policies/AgingPolicy.h"

#include <vector>

namespace {

// AGING. Each frame has an 8-bit counter and a reference bit. Every
// reference sets the bit of its frame, except the reference that brings the
// page in: that page gets the counter 0x80 with its bit clear. After the
// 8th, 16th, … reference every counter moves one place to the right, the bit
// enters at the top and is cleared. The victim is the frame with the
// smallest counter, the lowest frame of equal ones. Warm: every loaded page
// as if just brought in; cold: the empty frames fill in order.
class AgingPolicy final : public ReplacementPolicy {
public:
    explicit AgingPolicy(const PolicySetup& setup) : m_counter(setup.frames, 0x80), m_bit(setup.frames, 0) {}
    void hit(int frame, int step) override
    {
        m_bit[frame] = 1;
        afterReference(step);
    }
    int victim(int) const override
    {
        int best = 0;
        for (int f = 1; f < static_cast<int>(m_counter.size()); ++f) {
            if (m_counter[f] < m_counter[best])
                best = f;
        }
        return best;
    }
    void pageIn(int frame, int step, bool) override
    {
        m_counter[frame] = 0x80;
        m_bit[frame] = 0;
        afterReference(step);
    }
    VictimFigures figures(int frame, int) const override { return {m_counter[frame], 0}; }
    // The frame's counter and bit, and at the end of a period the bit 0 of
    // every counter, which the shift loses: O(frames) then, as the shift.
    void saveUndo(PolicyUndo& undo, PolicyEvent event, int frame, int step) const override
    {
        undo.event = event;
        undo.frame = frame;
        undo.value = m_counter[frame];
        undo.place = m_bit[frame];
        undo.lost.clear();
        if (!endsPeriod(step))
            return;
        undo.lost.assign((m_counter.size() + 7) / 8, 0);
        for (std::size_t f = 0; f < m_counter.size(); ++f)
            undo.lost[f / 8] = static_cast<std::uint8_t>(undo.lost[f / 8] | (m_counter[f] & 1U) << (f % 8));
    }
    // The shift taken back first (the bit came out of the top; bit 0 is the
    // one lost), then the frame's own counter and bit.
    void undo(const PolicyUndo& undo) override
    {
        if (!undo.lost.empty()) {
            for (std::size_t f = 0; f < m_counter.size(); ++f) {
                m_bit[f] = static_cast<std::uint8_t>(m_counter[f] >> 7);
                m_counter[f] = static_cast<std::uint8_t>(m_counter[f] << 1 | (undo.lost[f / 8] >> (f % 8) & 1U));
            }
        }
        m_counter[undo.frame] = static_cast<std::uint8_t>(undo.value);
        m_bit[undo.frame] = static_cast<std::uint8_t>(undo.place);
    }

private:
    static bool endsPeriod(int step) { return (step + 1) % 8 == 0; }
    void afterReference(int step)
    {
        if (!endsPeriod(step))
            return;
        for (std::size_t f = 0; f < m_counter.size(); ++f) {
            m_counter[f] = static_cast<std::uint8_t>(m_counter[f] >> 1 | m_bit[f] << 7);
            m_bit[f] = 0;
        }
    }

    std::vector<std::uint8_t> m_counter;
    std::vector<std::uint8_t> m_bit;
};

} // namespace

std::unique_ptr<ReplacementPolicy> MakeAgingPolicy(const PolicySetup& setup)
{
    return std::make_unique<AgingPolicy>(setup);
}
