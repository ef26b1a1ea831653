#pragma once
// The comparison of the replacement strategies on one reference string, as
// one value: the strategies, the frame counts, the number of references,
// the faults of every strategy at every frame count and, beside a run, the
// run's own faults. The comparison dialog draws its table and its chart
// from it, the run's report prints it, and `vmsim analyze` writes it as a
// table, CSV or JSON; each view only words and lays out these figures.
#include "analysis/FrameSweep.h"
#include "analysis/StrategyReplay.h"

#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>
#include <vector>

struct ComparisonLine {
    StrategyId strategy = StrategyId::Lru;
    // faults[k]: the faults with frames[k] frames of the comparison.
    std::vector<int> faults;
    // The faults accumulated over the references, cumulative[i] among
    // references 0 .. i, with the comparison's only frame count; empty
    // where the comparison spans several counts.
    std::vector<int> cumulative;
};

// The run's own faults beside the strategies: the run made its references
// with all its changes of strategy and of rows.
struct ComparisonRun {
    int faults = 0;
    std::vector<int> cumulative;
};

struct Comparison {
    int references = 0;
    std::vector<int> frames;           // ascending, each once
    std::vector<ComparisonLine> lines; // one per strategy, in the order asked
    std::optional<ComparisonRun> run;
};

// The comparison beside a run: every strategy of the run view
// (StrategyPlace::RunComparison, in its order) replayed on the run's
// references with the run's frame count from `start`, and the run's own
// faults (one flag per reference).
Comparison CompareRun(int frames, int virtualPages, ReplayStart start, const std::vector<PageNumber>& references,
                      const std::vector<bool>& runFaults);

// The strategies at several frame counts (ascending, each once). A range
// without gaps goes through the sweep (one pass for the stack algorithms,
// the others in parallel), which takes the references over; separate
// counts are replayed one by one.
struct ComparisonRequest {
    std::vector<StrategyId> strategies;
    std::vector<int> frames;
    int virtualPages = 1;
    ReplayStart start = ReplayStart::Warm;
    std::uint64_t seed = ReplaySetup().seed; // for RND
    std::vector<PageNumber> references;
};
Comparison CompareAtFrames(ComparisonRequest request);

// The faults per 100 references (0 without references).
double FaultShare(int faults, int references);
// A share with one decimal, "5.6", its decimal separator as given (the
// language's); each view adds its own per cent sign.
QString ShareText(double percent, QStringView decimalSeparator);
