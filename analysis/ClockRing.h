#pragma once
// The CLOCK (second chance) strategy of the running simulation: the frames
// in a ring, each with its page and its reference bit, and the hand. The
// conventions are the replay's (docs/STRATEGIES.md, "CLOCK", warm start):
// every reference sets its frame's bit; on a fault the hand clears the set
// bits it passes, stops at the first frame whose bit is clear, the page
// there is replaced (the frame's bit set for the page brought in) and the
// hand moves one frame past it; hits never move the hand. A Load leaves
// page f in frame f, every bit set and the hand at frame 0.
//
// When another strategy chooses the victim, the ring only learns the page
// that came in (pageIn) and its reference: the hand stays where it is. The
// hand's rule is the CLOCK policy's own (analysis/policies/ClockHand.h); the
// ring adds the pages, the page-ins of the other strategies and its undo.
//
// One checkpoint, taken when a run command starts, lets the window's
// one-step undo give back the ring as it was, also across a Load. Between a
// checkpoint and the next the ring notes what it changes (at most a few
// entries per frame and reference), so neither costs a copy of the ring,
// except a Load after the checkpoint, which keeps the ring it replaces.
#include <cstdint>
#include <vector>

class ClockRing {
public:
    // The bits, the pages and the hand: what a copy of the ring keeps.
    struct State {
        std::vector<std::uint8_t> bits;
        std::vector<int> pages;
        int hand = 0;
    };

    // No frames: before the first Load, after the reset. Drops the checkpoint.
    void clear();
    // A Load: pages 0 .. frames-1 in the frames of the same numbers, every
    // bit set, the hand at frame 0. Fewer than one frame gives an empty ring.
    void load(int frames);
    // A page reference: the frame's bit is set. A frame outside the ring
    // changes nothing.
    void reference(int frame);
    // A fault under CLOCK: moves the hand as stated above and returns the
    // victim frame; the frames whose bits the hand cleared on the way are
    // appended to cleared (when given) in the order it passed them. -1 for
    // an empty ring.
    int chooseVictim(std::vector<int>* cleared = nullptr);
    // A page came into the frame, whoever chose it; bits and hand stay.
    void pageIn(int frame, int page);

    int frames() const { return static_cast<int>(m_now.bits.size()); }
    int hand() const { return m_now.hand; }
    // false outside the ring
    bool bit(int frame) const;
    // The page the frame holds; -1 outside the ring.
    int page(int frame) const;

    // The checkpoint of a run command; replaces the one before.
    void checkpoint();
    // Back to the checkpoint, which is used up; false (nothing changed) when
    // there is none.
    bool restore();
    bool canRestore() const { return m_checkpoint; }

    // A copy of the ring as it is, and the ring set back to such a copy
    // (the checkpoint dropped): a move in the run's history starts there
    // and makes the references after it again.
    const State& state() const { return m_now; }
    void setState(const State& state);

private:
    // A frame as it was before a change.
    struct Change {
        int frame;
        int page;
        std::uint8_t bit;
    };
    bool valid(int frame) const { return frame >= 0 && frame < frames(); }
    // Notes the frame before it changes, while the checkpoint is to be
    // reached by undoing the changes.
    void note(int frame);
    // The state of the checkpoint, worked out from the current one.
    State checkpointState() const;
    // Takes the noted changes back, the last first, and the hand.
    void undoChanges(State& s) const;

    State m_now;
    bool m_checkpoint = false;
    int m_savedHand = 0;
    std::vector<Change> m_changes; // since the checkpoint, oldest first
    // A Load after the checkpoint keeps the checkpoint's ring here.
    bool m_savedBeforeLoad = false;
    State m_beforeLoad;
};
