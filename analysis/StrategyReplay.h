#pragma once
// Replays a sequence of page references under one replacement strategy,
// from the memory a Load leaves (pages 0 .. frames-1 in the frames of the
// same numbers, every frame with a fresh LRU/FIFO place and an LFU counter
// of 0), and counts the page faults. LRU, LFU and FIFO follow exactly the
// bookkeeping of the simulator's own lists, ties included; OPT evicts the
// page whose next reference lies farthest ahead (or never comes).
#include <cstdint>
#include <vector>

enum class ReplayStrategy { Lru, Lfu, Fifo, Opt };

struct ReplayResult {
    int faults = 0;
    // cumulative[i]: faults among references 0 .. i.
    std::vector<int> cumulative;
};

ReplayResult ReplayReferences(ReplayStrategy strategy, int frames, int virtualPages,
                              const std::vector<std::uint16_t>& references);
