#pragma once
// Replays a sequence of page references under one replacement strategy and
// one frame count, and counts the page faults. Every convention is stated
// once, in docs/STRATEGIES.md, and its short form is StrategyConvention()
// (analysis/Strategies.h, where the strategies are named).
//
// Starts:
//  - warm: the memory and the bookkeeping exactly as a Load leaves them:
//    pages 0 .. frames-1 in the frames of the same numbers, the LRU and FIFO
//    lists and the LFU table as the Load builds them (frame 0 oldest); for
//    CLOCK and AGING each page as if just brought in (its reference bit set,
//    the hand at frame 0; its aging counter 0x80 with the bit clear).
//    The references then begin with the Load's own reference of page 0, as
//    the run records them. This is what the run itself does.
//  - cold: empty frames, which the first `frames` distinct pages fill in
//    the order of the frames without a victim, each counted as a fault (the
//    textbook convention).
// Strategies: LRU, LFU and FIFO exactly as the simulator's own lists
// behave, ties included; OPT, CLOCK, AGING and RND as in docs/STRATEGIES.md.
//
// Replay() runs every strategy on the stepwise memory (StepwiseMemory.h),
// the one form of each rule. ReplayFaults(), the sweep's job, keeps a loop of
// its own for the strategies where that is measurably faster
// (bench/sweep_bench.cpp), and the tests hold it to the stepwise memory.
#include "analysis/ReplacementPolicy.h"
#include "analysis/Strategies.h"

#include <QString>
#include <QStringView>
#include <atomic>
#include <cstdint>
#include <optional>
#include <vector>

QString StartKey(ReplayStart start); // "warm", "cold"
std::optional<ReplayStart> StartFromKey(QStringView key);

struct ReplaySetup {
    StrategyId strategy = StrategyId::Lru;
    int frames = 1;
    int virtualPages = 1;
    ReplayStart start = ReplayStart::Warm;
    std::uint64_t seed = 1; // for RND only
};

struct ReplayResult {
    int faults = 0;
    // cumulative[i]: faults among references 0 .. i.
    std::vector<int> cumulative;
    std::uint64_t seed = 0; // the seed RND used (0 for the other strategies)
};

// References to pages at or beyond virtualPages take no part: neither hit
// nor fault, nor one of AGING's eight references between shifts. frames
// below 1 give no faults.
ReplayResult Replay(const ReplaySetup& setup, const std::vector<PageNumber>& references);

// A reference string made ready for many replays (the frame sweep replays
// one string thousands of times): the references to pages below
// virtualPages, each with the index of its page's reference before and the
// number of references to its page up to it. Three 32-bit numbers per
// reference. The pages that count are those up to the largest one referenced
// (below virtualPages): the pages above it, never referenced, change no
// replay, and the memory they would take is not spent.
class PreparedReferences {
public:
    PreparedReferences(const std::vector<PageNumber>& references, int virtualPages);
    // One more than the largest page counted (0 when none is counted).
    int virtualPages() const { return m_virtualPages; }
    // The references counted: those to pages below virtualPages.
    const std::vector<PageNumber>& pages() const { return m_pages; }
    const std::vector<int>& previous() const { return m_previous; } // -1: the page's first
    const std::vector<int>& seen() const { return m_seen; }         // 1 for the page's first

private:
    int m_virtualPages = 0;
    std::vector<PageNumber> m_pages;
    std::vector<int> m_previous;
    std::vector<int> m_seen;
};

// The faults alone, as Replay() counts them, without the cumulative counts.
// When cancel is given and becomes set, the replay stops within a few
// thousand references and returns -1. The second form replays a prepared
// string; its virtualPages stands for setup.virtualPages.
int ReplayFaults(const ReplaySetup& setup, const std::vector<PageNumber>& references,
                 const std::atomic<bool>* cancel = nullptr);
int ReplayFaults(const ReplaySetup& setup, const PreparedReferences& references,
                 const std::atomic<bool>* cancel = nullptr);

// The warm start, as the strategy comparison of a run uses it.
ReplayResult ReplayReferences(StrategyId strategy, int frames, int virtualPages,
                              const std::vector<PageNumber>& references);
