#pragma once
// Faults versus frames: for a range of frame counts, the faults of each
// strategy on one reference string. LRU and OPT are stack algorithms, so
// their whole curve comes from one pass over the references; the others
// are replayed once per frame count, in parallel on a thread pool. Pure
// logic: it touches no table of the simulation and may run off the
// user-interface thread.
#include "analysis/StrategyReplay.h"

#include <QString>
#include <atomic>
#include <functional>
#include <vector>

struct SweepRequest {
    std::vector<StrategyId> strategies;
    int minFrames = 1;
    int maxFrames = 1; // inclusive; at most virtualPages - 1 is meaningful
    int virtualPages = 1;
    ReplayStart start = ReplayStart::Warm;
    std::uint64_t seed = 1; // for RND
    std::vector<PageNumber> references;
};

struct SweepCurve {
    StrategyId strategy = StrategyId::Lru;
    // faults[k]: the faults with minFrames + k frames.
    std::vector<int> faults;
};

struct SweepResult {
    int minFrames = 1;
    std::vector<SweepCurve> curves; // in the order of the request
    bool cancelled = false;         // then curves is empty
};

// The faults of LRU or OPT for every frame count 1 .. maxFrames in one
// pass: result[n - 1] is the count with n frames. Equal to Replay() with
// each frame count.
std::vector<int> StackCurve(StrategyId lruOrOpt, int maxFrames, int virtualPages, ReplayStart start,
                            const std::vector<PageNumber>& references);

// Runs the whole sweep, on as many threads as there are cores (the calling
// thread is one of them; it returns when all are done). progress(done,
// total) is called from those threads once per finished job, never two calls
// at once, done rising by one from 1 to total; a job is a whole stack curve
// or one replay of another strategy with one frame count. cancel, when set,
// stops it as soon as possible (within a few thousand references of each
// running job) with cancelled = true. Without a cancel flag it always
// finishes.
SweepResult RunSweep(const SweepRequest& request,
                     const std::function<void(int done, int total)>& progress = {},
                     const std::atomic<bool>* cancel = nullptr);

// Belady's anomaly: a frame count n where the strategy faults more with
// n + 1 frames than with n.
struct BeladyAnomaly {
    StrategyId strategy = StrategyId::Fifo;
    int frames = 0;            // n
    int faults = 0;            // with n frames
    int faultsWithOneMore = 0; // with n + 1 frames
};
std::vector<BeladyAnomaly> FindBeladyAnomalies(const SweepResult& sweep);
// "FIFO: 9 сбоев при 3 кадрах, 10 при 4 — аномалия Белади" (Russian plural
// forms of сбой and кадр), in the language in force: "FIFO: 9 faults with 3
// frames, 10 with 4 — Belady's anomaly".
QString DescribeAnomaly(const BeladyAnomaly& anomaly);
