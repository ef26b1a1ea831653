#pragma once
// The one interface of every replacement strategy: a policy keeps the
// bookkeeping of one strategy over a memory of a fixed number of frames and
// is told of each reference; StepwiseMemory (analysis/StepwiseMemory.h) owns
// the frames and the pages and asks it for the victims. One policy per file
// in analysis/policies/, made through the strategy table (MakePolicy() below,
// defined with the table in analysis/Strategies.cpp). The rules are those of docs/STRATEGIES.md.
//
// Steps are the references the memory counted, from 0. A Load's page in
// frame f stands as if referenced and brought in at step f - frames, before
// every reference, frame 0 first.
#include "analysis/Strategies.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

enum class ReplayStart { Warm, Cold };

// A page number as the replays, the sweep and the command line keep it: 32
// bits wide (the window's own tables keep 16-bit numbers).
using PageNumber = std::uint32_t;

// What a policy is made with.
struct PolicySetup {
    int frames = 1; // at least 1
    ReplayStart start = ReplayStart::Warm;
    std::uint64_t seed = 1; // RND's
    // The references to come, step by step (OPT looks ahead; the others
    // ignore them).
    const PageNumber* references = nullptr;
    std::size_t referenceCount = 0;
};

// What the rule looked at when it chose a frame, for the explanations.
struct VictimFigures {
    // LRU, MRU: the step of the frame's last reference; FIFO: the step its
    // page came in; LFU, AGING: its counter; OPT: the step of its page's
    // next reference, -1 for none; CLOCK: the set bits the hand clears on
    // its way there; RND: the number of frames drawn from.
    std::int64_t value = 0;
    // LFU: the step at which the frame reached its counter (of equal
    // counters the earlier goes); 0 for the others.
    std::int64_t since = 0;
};

// What a reference does to a policy, as StepwiseMemory makes it: a hit, an
// empty frame filled (cold, no victim), or a frame replaced (the one victim()
// named, or one chosen outside the policy).
enum class PolicyEvent : std::uint8_t { Hit, Fill, Replace };

// What one reference is about to change in a policy, written down by
// saveUndo() right before the hit or page-in, so that undo() can put it back
// at the cost of the reference itself. A small value of a fixed size, but for
// what a change loses of many frames at once: AGING's shift of every counter
// after each 8th reference (the lowest bit of each), and CLOCK's bits cleared
// on the way to a frame it did not name.
struct PolicyUndo {
    PolicyEvent event = PolicyEvent::Hit;
    std::int32_t frame = -1;
    // Before the change: the hand (FIFO, CLOCK), the front (MRU), the frame
    // nearer the front of the list (LRU, -1 at the front), the bit (AGING).
    std::int32_t place = -1;
    // The frame's figure before: its last use, the step it came in, its
    // counter, its page's next use, its bit (CLOCK).
    std::int64_t value = 0;
    std::int64_t since = 0; // LFU's
    std::uint64_t word = 0; // RND: the generator as it was
    // AGING at a shift: bit 0 of every counter; CLOCK: the bits the hand
    // cleared when not all were set. 8 frames a byte.
    std::vector<std::uint8_t> lost;
};

class ReplacementPolicy {
public:
    virtual ~ReplacementPolicy() = default;
    // A reference to the page in `frame`: a hit.
    virtual void hit(int frame, int step) = 0;
    // Every frame full, the reference at `step` faults: the frame to give
    // up. Changes nothing, so it may be asked for a mark of the next victim.
    virtual int victim(int step) const = 0;
    // The page of the reference at `step` came into `frame`: the frame
    // victim() named (replaced) or the lowest empty one (not replaced).
    virtual void pageIn(int frame, int step, bool replaced) = 0;
    // The figures of `frame` as victim() would weigh them at `step`.
    virtual VictimFigures figures(int frame, int step) const = 0;

    // Writes down in `undo` what the event at `step` in `frame` is about to
    // change: called right before hit() or pageIn(), which then follows.
    virtual void saveUndo(PolicyUndo& undo, PolicyEvent event, int frame, int step) const = 0;
    // Takes back the hit or page-in that `undo` was written for: the last one
    // not yet taken back. Afterwards the policy chooses as if it had never
    // come.
    virtual void undo(const PolicyUndo& undo) = 0;
};

// A new policy of the strategy, as its row of the strategy table makes it.
std::unique_ptr<ReplacementPolicy> MakePolicy(StrategyId strategy, const PolicySetup& setup);
