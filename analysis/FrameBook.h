#pragma once
// The bookkeeping behind the explanation of a victim: for every frame the
// page it holds, when that page was loaded, when the frame was last
// referenced and its LFU counter, kept from the recorder's events alone.
// From it the figures that decided a victim (VictimReason) are taken at the
// page-in, before the page-in changes anything.
//
// The conventions are the window's own: the Load puts pages 0 .. n-1 into
// frames 0 .. n-1, all counters 0; the frames of the Load count as referenced
// and loaded before everything else, frame 0 first (so it is the first
// victim of LRU, LFU and FIFO alike). Every reference raises its frame's
// counter by one and makes the frame the most recently referenced; a page-in
// keeps the frame's counter and makes the frame the most recently loaded.
//
// Every update is O(1) and writes down what it overwrote, so that an undo of
// the current command puts back exactly what was there when it started.
//
// The book keeps the figures of LRU, LFU and FIFO at once, whichever
// strategy chose the victims, and is copied for the run's history: several
// times cheaper per reference than those policies told of the same events
// (bench/framebook_bench.cpp), so it keeps its own form; the stepwise memory
// is its reference (tests/tst_explanation.cpp).
#include "analysis/StepExplanation.h"
#include "analysis/Strategies.h"

#include <array>
#include <cstdint>
#include <vector>

class FrameBook {
public:
    struct Frame {
        std::int32_t page = -1;
        std::int32_t loadStep = 0;     // the step its page came in (0: the Load)
        std::int32_t lastStep = -1;    // the step of its last reference (-1: none since the Load)
        std::int32_t counter = 0;      // the LFU counter
        std::int64_t lastOrder = 0;    // the order of its last reference (negative: the Load's)
        bool operator==(const Frame& o) const
        {
            return page == o.page && loadStep == o.loadStep && lastStep == o.lastStep && counter == o.counter
                   && lastOrder == o.lastOrder;
        }
        bool operator!=(const Frame& o) const { return !(*this == o); }
    };

    // Nothing loaded.
    void clear();
    // A Load with the given number of frames: page f in frame f, loaded at
    // step 0, never referenced, counter 0.
    void load(int frames);
    // A run command starts: what follows can be undone.
    void beginCommand();
    // Puts back what the current command changed.
    void undoCommand();

    // The figures that decide the victim under the strategy, from the state
    // before the page-in. CLOCK's figures come from the hand
    // (setClockChoice); LRU's, LFU's, FIFO's and RND's from here; the other
    // strategies have none.
    VictimReason reasonFor(StrategyId strategy, std::int32_t victimFrame) const;
    // CLOCK's hand chose victimFrame after clearing the given frames' bits;
    // kept for the reason of the page-in that follows.
    void setClockChoice(std::int32_t victimFrame, const std::vector<std::int32_t>& clearedFrames);

    // A fault brought the page into the frame at the given step.
    void pageIn(std::uint16_t page, std::int32_t frame, int step);
    // A reference to the page, now in the frame, at the given step.
    void reference(std::uint16_t page, std::int32_t frame, int step);
    // A reference of a step made again after a copy of the book (a move in
    // the run's history), its page-in first on a fault: what reference()
    // and pageIn() do, without the undo's log.
    void redo(std::uint16_t page, bool fault, std::int32_t frame, int step);

    const std::vector<Frame>& frames() const { return m_frames; }
    std::int64_t references() const { return m_order; }
    bool operator==(const FrameBook& o) const { return m_frames == o.m_frames && m_order == o.m_order; }

    void swap(FrameBook& other);

private:
    bool valid(std::int32_t frame) const { return frame >= 0 && frame < static_cast<std::int32_t>(m_frames.size()); }
    void change(std::int32_t frame); // writes down the frame as it is, before a change
    VictimReason fifoReason(std::int32_t victim) const;
    VictimReason lruReason(std::int32_t victim) const;
    VictimReason lfuReason(std::int32_t victim) const;

    std::vector<Frame> m_frames;
    std::int64_t m_order = 0; // references made since the Load

    // The inverse log of the current command: each frame before it changed,
    // in the order of the changes, and the reference count at its start.
    struct Change {
        std::int32_t frame;
        Frame before;
    };
    std::vector<Change> m_log;
    std::int64_t m_orderAtStart = 0;

    struct ClockChoice {
        bool valid = false;
        std::int32_t victim = -1;
        std::int32_t count = 0;
        std::int32_t last = -1;
        std::array<std::uint16_t, VictimReason::Listed> first{};
    };
    ClockChoice m_clock;
};
