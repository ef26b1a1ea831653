#include "analysis/policies/FifoPolicy.h"

#include <vector>

namespace {

// The program's FIFO list takes a frame to its front when a page comes into
// it, and hits leave it alone; the victim is its last item. A Load lists the
// frames from frames-1 down to 0 and cold the empty frames fill in order, so
// in both starts the victims go round the frames 0, 1, 2, …: the list is a
// hand.
class FifoPolicy final : public ReplacementPolicy {
public:
    explicit FifoPolicy(const PolicySetup& setup) : m_frames(setup.frames), m_cameIn(setup.frames, 0)
    {
        for (int f = 0; f < m_frames; ++f)
            m_cameIn[f] = f - m_frames;
    }
    void hit(int, int) override {}
    int victim(int) const override { return m_hand; }
    void pageIn(int frame, int step, bool) override
    {
        m_cameIn[frame] = step;
        m_hand = frame + 1 == m_frames ? 0 : frame + 1;
    }
    VictimFigures figures(int frame, int) const override { return {m_cameIn[frame], 0}; }
    void saveUndo(PolicyUndo& undo, PolicyEvent event, int frame, int) const override
    {
        undo.event = event;
        undo.frame = frame;
        undo.place = m_hand;
        undo.value = m_cameIn[frame];
    }
    void undo(const PolicyUndo& undo) override
    {
        m_hand = undo.place;
        m_cameIn[undo.frame] = undo.value;
    }

private:
    int m_frames;
    int m_hand = 0;
    std::vector<std::int64_t> m_cameIn;
};

} // namespace

std::unique_ptr<ReplacementPolicy> MakeFifoPolicy(const PolicySetup& setup)
{
    return std::make_unique<FifoPolicy>(setup);
}
