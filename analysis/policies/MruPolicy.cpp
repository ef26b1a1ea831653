#include "analysis/policies/MruPolicy.h"

#include <vector>

namespace {

// MRU keeps LRU's list (every reference takes its frame to the front) and
// gives up its first item instead of its last: the frame of the latest
// reference, hit or page-in. So only the front matters. A Load lists
// frames-1 first, so before any reference the last frame goes; cold, the
// frames fill in order and each filled frame goes to the front.
class MruPolicy final : public ReplacementPolicy {
public:
    explicit MruPolicy(const PolicySetup& setup) : m_front(setup.frames - 1), m_lastUse(setup.frames, 0)
    {
        for (int f = 0; f < setup.frames; ++f)
            m_lastUse[f] = f - setup.frames;
    }
    void hit(int frame, int step) override { toFront(frame, step); }
    int victim(int) const override { return m_front; }
    void pageIn(int frame, int step, bool) override { toFront(frame, step); }
    VictimFigures figures(int frame, int) const override { return {m_lastUse[frame], 0}; }
    void saveUndo(PolicyUndo& undo, PolicyEvent event, int frame, int) const override
    {
        undo.event = event;
        undo.frame = frame;
        undo.place = m_front;
        undo.value = m_lastUse[frame];
    }
    void undo(const PolicyUndo& undo) override
    {
        m_front = undo.place;
        m_lastUse[undo.frame] = undo.value;
    }

private:
    void toFront(int f, int step)
    {
        m_front = f;
        m_lastUse[f] = step;
    }

    int m_front;
    std::vector<std::int64_t> m_lastUse;
};

} // namespace

std::unique_ptr<ReplacementPolicy> MakeMruPolicy(const PolicySetup& setup)
{
    return std::make_unique<MruPolicy>(setup);
}
