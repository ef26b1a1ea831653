#include "analysis/policies/LruPolicy.h"

#include "analysis/policies/RecencyList.h"

#include <vector>

namespace {

// The program's LRU list: every reference takes its frame to the front, the
// victim is the last item. A Load lists frames-1 first and 0 last; cold, a
// filled frame goes to the front as after a page-in, and the empty ones take
// no part.
class LruPolicy final : public ReplacementPolicy {
public:
    explicit LruPolicy(const PolicySetup& setup) : m_list(setup.frames), m_lastUse(setup.frames, 0)
    {
        if (setup.start == ReplayStart::Warm) {
            for (int f = 0; f < setup.frames; ++f) {
                m_list.add(f);
                m_lastUse[f] = f - setup.frames;
            }
        }
    }
    void hit(int frame, int step) override
    {
        m_lastUse[frame] = step;
        m_list.touch(frame);
    }
    int victim(int) const override { return m_list.back(); }
    // An empty frame filled (cold) joins the list; a victim is in it.
    void pageIn(int frame, int step, bool replaced) override
    {
        m_lastUse[frame] = step;
        if (replaced)
            m_list.touch(frame);
        else
            m_list.add(frame);
    }
    VictimFigures figures(int frame, int) const override { return {m_lastUse[frame], 0}; }
    void saveUndo(PolicyUndo& undo, PolicyEvent event, int frame, int) const override
    {
        undo.event = event;
        undo.frame = frame;
        undo.value = m_lastUse[frame];
        undo.place = event == PolicyEvent::Fill ? -1 : m_list.before(frame);
    }
    void undo(const PolicyUndo& undo) override
    {
        m_lastUse[undo.frame] = undo.value;
        if (undo.event == PolicyEvent::Fill)
            m_list.removeFront();
        else
            m_list.untouch(undo.frame, undo.place);
    }

private:
    RecencyList m_list;
    std::vector<std::int64_t> m_lastUse;
};

} // namespace

std::unique_ptr<ReplacementPolicy> MakeLruPolicy(const PolicySetup& setup)
{
    return std::make_unique<LruPolicy>(setup);
}
