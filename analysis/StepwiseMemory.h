#pragma once
// The memory of a replay, reference by reference: the frames, the page in
// each, the policy of one strategy (analysis/ReplacementPolicy.h) and the
// steps so far. Every view that asks "hit or fault, which frame, which
// victim" of a strategy can ask it here; Replay() runs on it. A reference
// made with a StepUndo can be taken back (undo), the last first.
//
// Starts, as StrategyReplay.h states them:
//  - warm: pages 0 .. frames-1 in the frames of the same numbers and the
//    policy's bookkeeping as a Load builds it (the LRU and FIFO lists from
//    frames-1 down to frame 0, the LFU table all 0 with frame 0 last, CLOCK's
//    bits set and the hand at 0, AGING's counters 0x80). The references a run
//    records begin with the Load's own reference of page 0, which is then
//    the first reference given here (a hit).
//  - cold: every frame empty; a fault fills the lowest empty frame, without
//    a victim, until none is left.
#include "analysis/ReplacementPolicy.h"
#include "analysis/Strategies.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

struct StepOutcome {
    bool fault = false;
    int frame = -1;       // the frame that holds the page now
    int evictedPage = -1; // the page the fault sent to disk; -1: a hit or an empty frame filled
};

// One reference as the memory can take it back (StepwiseMemory::undo): its
// page, what it did and what it changed in the policy.
struct StepUndo {
    int page = -1;
    StepOutcome outcome;
    PolicyUndo policy;
};

class StepwiseMemory {
public:
    // frames and virtualPages at least 1; more frames than pages are one
    // frame per page, as in the replays, and setup.frames is set to that.
    // The references in setup are those to come (OPT looks ahead); a step's
    // page must be the reference of that step there.
    StepwiseMemory(StrategyId strategy, int frames, int virtualPages, PolicySetup setup);

    // The next reference, to a page below virtualPages. figures, when given,
    // gets the victim's figures on a fault that evicts.
    StepOutcome reference(int page, VictimFigures* figures = nullptr) { return make(page, figures, nullptr); }
    // The same, writing down in `undo` what it changed, so that undo() can
    // take it back.
    StepOutcome reference(int page, VictimFigures* figures, StepUndo& undo) { return make(page, figures, &undo); }
    // Takes back the reference `undo` was written for, which must be the
    // last one not taken back (a history takes them back from the last):
    // the frames, the steps and the policy are as before it, and so are the
    // victims from there on. O(1) for every policy but AGING at the end of
    // its period (O(frames), as the shift it takes back).
    void undo(const StepUndo& undo);

    int frames() const { return m_frames; }
    int steps() const { return m_steps; }
    int pageIn(int frame) const { return m_pageIn[static_cast<std::size_t>(frame)]; } // -1: empty
    int frameOf(int page) const { return m_frameOf[static_cast<std::size_t>(page)]; } // -1: on disk
    // The frame the next fault would give up; -1 while a frame is empty.
    int nextVictim() const { return m_filled == m_frames ? m_policy->victim(m_steps) : -1; }
    const ReplacementPolicy& policy() const { return *m_policy; }

    // From now on the victim of a fault that evicts is the frame `chooser`
    // names (called with the step; a frame below frames()) instead of the
    // policy's, and the policy is told of the page-in as of one into a frame
    // it named: for victims drawn outside the memory, as the window's RND
    // draws them from its own generator. An empty chooser gives the choice
    // back to the policy. nextVictim() is still the policy's, and undo()
    // takes no draw of the chooser back.
    using VictimChooser = std::function<int(int step)>;
    void setVictimChooser(VictimChooser chooser) { m_chooser = std::move(chooser); }

private:
    StepOutcome make(int page, VictimFigures* figures, StepUndo* undo)
    {
        const int step = m_steps++;
        int f = m_frameOf[static_cast<std::size_t>(page)];
        if (f >= 0) {
            if (undo != nullptr)
                m_policy->saveUndo(undo->policy, PolicyEvent::Hit, f, step);
            m_policy->hit(f, step);
            return noted(undo, page, {false, f, -1});
        }
        const bool replaced = m_filled == m_frames;
        int evicted = -1;
        if (replaced) {
            f = m_chooser ? m_chooser(step) : m_policy->victim(step);
            if (figures != nullptr)
                *figures = m_policy->figures(f, step);
            evicted = m_pageIn[static_cast<std::size_t>(f)];
            m_frameOf[static_cast<std::size_t>(evicted)] = -1;
        } else {
            f = m_filled++;
        }
        m_pageIn[static_cast<std::size_t>(f)] = page;
        m_frameOf[static_cast<std::size_t>(page)] = f;
        if (undo != nullptr)
            m_policy->saveUndo(undo->policy, replaced ? PolicyEvent::Replace : PolicyEvent::Fill, f, step);
        m_policy->pageIn(f, step, replaced);
        return noted(undo, page, {true, f, evicted});
    }
    static StepOutcome noted(StepUndo* undo, int page, const StepOutcome& outcome)
    {
        if (undo != nullptr) {
            undo->page = page;
            undo->outcome = outcome;
        }
        return outcome;
    }

    int m_frames;
    int m_filled = 0;
    int m_steps = 0;
    std::vector<int> m_frameOf; // by page
    std::vector<int> m_pageIn;  // by frame
    std::unique_ptr<ReplacementPolicy> m_policy;
    VictimChooser m_chooser; // empty: the policy chooses
};
