#pragma once
// The CLOCK rule over a ring of reference bits and a hand (docs/STRATEGIES.md,
// CLOCK): the one form of it, kept by the CLOCK policy of the replays and by
// the window's ring (analysis/ClockRing.h), which adds the pages, its
// checkpoint and the page-ins of the other strategies; inline, so neither
// pays for a call.
#include <cstdint>
#include <vector>

namespace ClockHand {

inline int next(int f, int frames)
{
    return f + 1 == frames ? 0 : f + 1;
}

// The frame a fault gives up: the first clear bit from the hand on; with
// every bit set the hand goes round once, clearing them all, and stops where
// it began. Changes nothing. The ring has at least one frame.
inline int victim(const std::vector<std::uint8_t>& bits, int hand)
{
    const int frames = static_cast<int>(bits.size());
    int f = hand;
    for (int k = 0; k < frames; ++k) {
        if (bits[static_cast<std::size_t>(f)] == 0)
            return f;
        f = next(f, frames);
    }
    return hand;
}

// The fault itself: the hand clears the set bits it passes up to the victim,
// whose bit it sets for the page brought in, and moves one frame past it.
// beforeChange(frame, clearing) is told of every frame whose bit is about to
// change, in the order the hand passes them: clearing for those it clears,
// not for the victim, which comes last. The victim.
template <typename BeforeChange>
int sweep(std::vector<std::uint8_t>& bits, int& hand, BeforeChange&& beforeChange)
{
    const int frames = static_cast<int>(bits.size());
    // At most one round: after it every bit the hand passed is clear.
    while (bits[static_cast<std::size_t>(hand)] != 0) {
        beforeChange(hand, true);
        bits[static_cast<std::size_t>(hand)] = 0;
        hand = next(hand, frames);
    }
    const int chosen = hand;
    beforeChange(chosen, false);
    bits[static_cast<std::size_t>(chosen)] = 1;
    hand = next(hand, frames);
    return chosen;
}

// A page-in into `frame`, whoever named it: the hand clears the set bits from
// where it stands up to the frame (every bit, when the frame's own is set:
// the hand went round), sets the frame's bit and moves one past it. The same
// as sweep() for the frame victim() names.
inline void sweepTo(std::vector<std::uint8_t>& bits, int& hand, int frame)
{
    const int frames = static_cast<int>(bits.size());
    if (bits[static_cast<std::size_t>(frame)] != 0) {
        bits.assign(bits.size(), 0);
    } else {
        for (int f = hand; f != frame; f = next(f, frames))
            bits[static_cast<std::size_t>(f)] = 0;
    }
    bits[static_cast<std::size_t>(frame)] = 1;
    hand = next(frame, frames);
}

// The set bits the hand clears on its way to `frame`, the victim():
// every frame when all are set.
inline std::int64_t cleared(const std::vector<std::uint8_t>& bits, int hand, int frame)
{
    const int frames = static_cast<int>(bits.size());
    if (bits[static_cast<std::size_t>(frame)] != 0)
        return frames;
    std::int64_t count = 0;
    for (int f = hand; f != frame; f = next(f, frames))
        count += bits[static_cast<std::size_t>(f)];
    return count;
}

} // namespace ClockHand
