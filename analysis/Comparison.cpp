/*
 * Replays one reference string under a set of strategies and gathers the fault counts, faults[k]
 * of a line belonging to frames[k]. CompareRun works at one frame count and keeps the cumulative
 * curves, while CompareAtFrames keeps totals and chooses between one sweep and separate replays.
 * The last two functions turn a count into a percentage and its text.
 */
#include "analysis/Comparison.h"

#include <utility>

Comparison CompareRun(int frames, int virtualPages, ReplayStart start, const std::vector<PageNumber>& references,
                      const std::vector<bool>& runFaults)
{
    Comparison c;
    c.references = static_cast<int>(references.size());
    c.frames = {frames};
    for (const StrategyId s : StrategiesIn(StrategyPlace::RunComparison)) {
        ReplaySetup setup;
        setup.strategy = s;
        setup.frames = frames;
        setup.virtualPages = virtualPages;
        setup.start = start;
        ReplayResult result = Replay(setup, references);
        c.lines.push_back({s, {result.faults}, std::move(result.cumulative)});
    }
    ComparisonRun run;
    run.cumulative.reserve(runFaults.size());
    // Flags 1, 0, 1 give the cumulative values 1, 1, 2 and leave faults at 2.
    for (const bool f : runFaults)
        run.cumulative.push_back(run.faults += f ? 1 : 0);
    c.run = std::move(run);
    return c;
}

Comparison CompareAtFrames(ComparisonRequest request)
{
    Comparison c;
    c.references = static_cast<int>(request.references.size());
    c.frames = request.frames;
    const std::vector<int>& frames = request.frames;
    // In ascending, distinct counts the span equals the size just when there is no gap: 3, 4, 5
    // gives 3 = 3, but 3, 5 gives 3 against 2. A single count is replayed directly.
    const bool range = frames.size() > 1 && frames.back() - frames.front() + 1 == int(frames.size());
    if (range) {
        SweepRequest sweep;
        sweep.strategies = request.strategies;
        sweep.minFrames = frames.front();
        sweep.maxFrames = frames.back();
        sweep.virtualPages = request.virtualPages;
        sweep.start = request.start;
        sweep.seed = request.seed;
        // The number of references was stored above, before this move empties the vector.
        sweep.references = std::move(request.references);
        SweepResult result = RunSweep(sweep);
        for (SweepCurve& curve : result.curves)
            c.lines.push_back({curve.strategy, std::move(curve.faults), {}});
    } else {
        for (const StrategyId strategy : request.strategies) {
            ComparisonLine line{strategy, {}, {}};
            for (const int n : frames)
                line.faults.push_back(
                    ReplayFaults({strategy, n, request.virtualPages, request.start, request.seed}, request.references));
            c.lines.push_back(std::move(line));
        }
    }
    return c;
}

double FaultShare(int faults, int references)
{
    // The 100.0 makes this floating-point arithmetic, so 1 fault in 18 references gives 5.55… and
    // not 0.
    return references > 0 ? 100.0 * faults / references : 0.0;
}

QString ShareText(double percent, QStringView decimalSeparator)
{
    return QString::number(percent, 'f', 1).replace(u'.', decimalSeparator.toString());
}
