#include "analysis/policies/LfuPolicy.h"

#include <set>
#include <tuple>
#include <vector>

namespace {

// The program's LFU table: one counter per frame, sorted from the highest
// down; a reference raises its frame's counter by one and puts the row on top
// of the rows with the new counter; the victim is the last row. So the
// victim is the frame with the smallest counter and, of equal ones, the one
// that reached it first. A page-in keeps the frame's counter (the frame's,
// not the page's) and its reference adds one. A Load writes every counter 0,
// frames-1 on top and frame 0 last; cold, an empty frame takes no part.
class LfuPolicy final : public ReplacementPolicy {
public:
    explicit LfuPolicy(const PolicySetup& setup) : m_counter(setup.frames, 0), m_since(setup.frames, 0)
    {
        if (setup.start == ReplayStart::Warm) {
            for (int f = 0; f < setup.frames; ++f) {
                m_since[f] = f - setup.frames;
                m_rows.insert({0, m_since[f], f});
            }
        }
    }
    void hit(int frame, int step) override { count(frame, step); }
    int victim(int) const override { return std::get<2>(*m_rows.begin()); }
    void pageIn(int frame, int step, bool) override { count(frame, step); }
    VictimFigures figures(int frame, int) const override { return {m_counter[frame], m_since[frame]}; }
    void saveUndo(PolicyUndo& undo, PolicyEvent event, int frame, int) const override
    {
        undo.event = event;
        undo.frame = frame;
        undo.value = m_counter[frame];
        undo.since = m_since[frame];
    }
    // The row back to its counter and place; an empty frame filled (cold)
    // leaves the table again.
    void undo(const PolicyUndo& undo) override
    {
        const int f = undo.frame;
        m_rows.erase({m_counter[f], m_since[f], f});
        m_counter[f] = undo.value;
        m_since[f] = undo.since;
        if (undo.event != PolicyEvent::Fill)
            m_rows.insert({m_counter[f], m_since[f], f});
    }

private:
    void count(int f, int step)
    {
        m_rows.erase({m_counter[f], m_since[f], f});
        ++m_counter[f];
        m_since[f] = step;
        m_rows.insert({m_counter[f], m_since[f], f});
    }

    std::vector<std::int64_t> m_counter;
    std::vector<std::int64_t> m_since; // the step of the frame's last reference
    // The table from its last row up: (counter, since, frame).
    std::set<std::tuple<std::int64_t, std::int64_t, int>> m_rows;
};

} // namespace

std::unique_ptr<ReplacementPolicy> MakeLfuPolicy(const PolicySetup& setup)
{
    return std::make_unique<LfuPolicy>(setup);
}
