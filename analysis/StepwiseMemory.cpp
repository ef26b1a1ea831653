/*
 * Sets up the starting state of a replay's memory and takes references back, keeping the
 * page-to-frame and frame-to-page tables mirror images of each other.
 */
#include "analysis/StepwiseMemory.h"

#include <algorithm>

StepwiseMemory::StepwiseMemory(StrategyId strategy, int frames, int virtualPages, PolicySetup setup)
    : m_frames(std::min(frames, virtualPages)), m_frameOf(static_cast<std::size_t>(virtualPages), -1),
      m_pageIn(static_cast<std::size_t>(m_frames), -1)
{
    // The policy must be built for the limited count: 8 frames for 5 pages become 5.
    setup.frames = m_frames;
    if (setup.start == ReplayStart::Warm) {
        for (int f = 0; f < m_frames; ++f) {
            m_frameOf[static_cast<std::size_t>(f)] = f;
            m_pageIn[static_cast<std::size_t>(f)] = f;
        }
        m_filled = m_frames;
    }
    m_policy = MakePolicy(strategy, setup);
}

void StepwiseMemory::undo(const StepUndo& undo)
{
    m_policy->undo(undo.policy);
    --m_steps;
    const StepOutcome& out = undo.outcome;
    if (!out.fault)
        return;
    const auto f = static_cast<std::size_t>(out.frame);
    m_frameOf[static_cast<std::size_t>(undo.page)] = -1;
    m_pageIn[f] = out.evictedPage;
    // Without an evicted page the fault filled an empty frame. Fills go in frame order, so
    // lowering the count makes that frame the next to fill.
    if (out.evictedPage >= 0)
        m_frameOf[static_cast<std::size_t>(out.evictedPage)] = out.frame;
    else
        --m_filled;
}
