#include "analysis/policies/OptPolicy.h"

#include <algorithm>
#include <limits>
#include <set>
#include <utility>
#include <vector>

namespace {

// OPT looks ahead in the references it was made with: the victim is the
// page whose next reference comes last, one never referenced again first,
// of several of those the one in the lowest frame.
class OptPolicy final : public ReplacementPolicy {
public:
    explicit OptPolicy(const PolicySetup& setup) : m_frameNext(setup.frames, Never)
    {
        const std::size_t total = setup.referenceCount;
        m_nextUse.assign(total, Never);
        PageNumber largest = 0;
        for (std::size_t i = 0; i < total; ++i)
            largest = std::max(largest, setup.references[i]);
        const std::size_t pages = std::max<std::size_t>(static_cast<std::size_t>(largest) + 1, setup.frames);
        std::vector<std::int64_t> upcoming(pages, Never);
        for (std::size_t i = total; i-- > 0;) {
            m_nextUse[i] = upcoming[setup.references[i]];
            upcoming[setup.references[i]] = static_cast<std::int64_t>(i);
        }
        if (setup.start == ReplayStart::Warm) {
            for (int f = 0; f < setup.frames; ++f) {
                m_frameNext[f] = upcoming[f];
                m_byNextUse.insert({m_frameNext[f], -f});
            }
        }
    }
    void hit(int frame, int step) override
    {
        m_byNextUse.erase({m_frameNext[frame], -frame});
        note(frame, step);
    }
    int victim(int) const override { return -std::prev(m_byNextUse.end())->second; }
    void pageIn(int frame, int step, bool replaced) override
    {
        if (replaced)
            m_byNextUse.erase({m_frameNext[frame], -frame});
        note(frame, step);
    }
    VictimFigures figures(int frame, int) const override
    {
        return {m_frameNext[frame] == Never ? -1 : m_frameNext[frame], 0};
    }
    void saveUndo(PolicyUndo& undo, PolicyEvent event, int frame, int) const override
    {
        undo.event = event;
        undo.frame = frame;
        undo.value = m_frameNext[frame];
    }
    // An empty frame filled (cold) leaves the set again.
    void undo(const PolicyUndo& undo) override
    {
        const int f = undo.frame;
        m_byNextUse.erase({m_frameNext[f], -f});
        m_frameNext[f] = undo.value;
        if (undo.event != PolicyEvent::Fill)
            m_byNextUse.insert({m_frameNext[f], -f});
    }

private:
    static constexpr std::int64_t Never = std::numeric_limits<std::int64_t>::max();
    void note(int frame, int step)
    {
        m_frameNext[frame] = m_nextUse[static_cast<std::size_t>(step)];
        m_byNextUse.insert({m_frameNext[frame], -frame});
    }

    std::vector<std::int64_t> m_nextUse;   // by step: the step of the page's next reference
    std::vector<std::int64_t> m_frameNext; // by frame
    // (next use, -frame): the last one is the victim.
    std::set<std::pair<std::int64_t, int>> m_byNextUse;
};

} // namespace

std::unique_ptr<ReplacementPolicy> MakeOptPolicy(const PolicySetup& setup)
{
    return std::make_unique<OptPolicy>(setup);
}
