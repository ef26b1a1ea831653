#include "analysis/policies/LruPolicy.h"

#include <vector>

namespace {

// The program's LRU list: every reference takes its frame to the front, the
// victim is the last item. A Load lists frames-1 first and 0 last; cold, a
// filled frame goes to the front as after a page-in, and the empty ones take
// no part. Kept as a doubly linked list of frames.
class LruPolicy final : public ReplacementPolicy {
public:
    explicit LruPolicy(const PolicySetup& setup)
        : m_before(setup.frames, -1), m_after(setup.frames, -1), m_lastUse(setup.frames, 0),
          m_listed(setup.frames, 0)
    {
        if (setup.start == ReplayStart::Warm) {
            for (int f = 0; f < setup.frames; ++f) {
                pushFront(f);
                m_lastUse[f] = f - setup.frames;
            }
        }
    }
    void hit(int frame, int step) override { toFront(frame, step); }
    int victim(int) const override { return m_back; }
    void pageIn(int frame, int step, bool) override { toFront(frame, step); }
    VictimFigures figures(int frame, int) const override { return {m_lastUse[frame], 0}; }

private:
    void toFront(int f, int step)
    {
        m_lastUse[f] = step;
        if (f == m_front)
            return;
        if (m_listed[f] != 0)
            unlink(f);
        pushFront(f);
    }
    void pushFront(int f)
    {
        m_before[f] = -1;
        m_after[f] = m_front;
        if (m_front >= 0)
            m_before[m_front] = f;
        else
            m_back = f;
        m_front = f;
        m_listed[f] = 1;
    }
    void unlink(int f)
    {
        if (m_before[f] >= 0)
            m_after[m_before[f]] = m_after[f];
        else
            m_front = m_after[f];
        if (m_after[f] >= 0)
            m_before[m_after[f]] = m_before[f];
        else
            m_back = m_before[f];
    }

    std::vector<int> m_before; // towards the front
    std::vector<int> m_after;  // towards the back
    std::vector<std::int64_t> m_lastUse;
    std::vector<std::uint8_t> m_listed;
    int m_front = -1;
    int m_back = -1;
};

} // namespace

std::unique_ptr<ReplacementPolicy> MakeLruPolicy(const PolicySetup& setup)
{
    return std::make_unique<LruPolicy>(setup);
}
