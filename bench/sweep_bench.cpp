// The faults-versus-frames sweep at the largest memory the parameters allow:
// 6553 virtual pages, every frame count from 1 to 6552, after a Load (warm),
// over 100,000 references that behave like a program: loops over a few
// pages, walks through neighbouring pages, and jumps anywhere.
//
//   vmsim_sweep_bench [benchmark options]
#include "analysis/FrameSweep.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

namespace {

constexpr int VirtualPages = 6553;
constexpr int MaxFrames = VirtualPages - 1;
constexpr int References = 100000;

// Seeded, so every run measures the same string.
const std::vector<PageNumber>& programLikeString()
{
    static const std::vector<PageNumber> refs = [] {
        std::mt19937_64 gen(20240611);
        std::vector<PageNumber> r{0}; // the Load's own reference
        const auto below = [&gen](int n) { return static_cast<int>(gen() % static_cast<unsigned>(n)); };
        int at = 0;
        while (static_cast<int>(r.size()) < References) {
            const int kind = below(10);
            if (kind < 5) { // a loop over a few pages, several rounds
                const int base = below(VirtualPages);
                const int span = 2 + below(40);
                const int rounds = 2 + below(20);
                for (int k = 0; k < rounds; ++k)
                    for (int i = 0; i < span; ++i)
                        r.push_back(static_cast<PageNumber>((base + i) % VirtualPages));
                at = base;
            } else if (kind < 8) { // a walk through neighbouring pages
                const int steps = 10 + below(200);
                for (int i = 0; i < steps; ++i) {
                    at = (at + VirtualPages + below(9) - 4) % VirtualPages;
                    r.push_back(static_cast<PageNumber>(at));
                }
            } else { // jumps
                const int steps = 5 + below(50);
                for (int i = 0; i < steps; ++i) {
                    at = below(VirtualPages);
                    r.push_back(static_cast<PageNumber>(at));
                }
            }
        }
        r.resize(References);
        return r;
    }();
    return refs;
}

void BM_LruCurve(benchmark::State& state)
{
    const auto& refs = programLikeString();
    for (auto _ : state)
        benchmark::DoNotOptimize(StackCurve(StrategyId::Lru, MaxFrames, VirtualPages, ReplayStart::Warm, refs));
}
BENCHMARK(BM_LruCurve)->Unit(benchmark::kMillisecond);

void BM_OptCurve(benchmark::State& state)
{
    const auto& refs = programLikeString();
    for (auto _ : state)
        benchmark::DoNotOptimize(StackCurve(StrategyId::Opt, MaxFrames, VirtualPages, ReplayStart::Warm, refs));
}
BENCHMARK(BM_OptCurve)->Unit(benchmark::kMillisecond);

// One replay with half the pages in memory, per strategy, of the string
// prepared once: what one of the sweep's jobs costs.
void BM_ReplayHalfMemory(benchmark::State& state)
{
    const PreparedReferences refs(programLikeString(), VirtualPages);
    ReplaySetup setup;
    setup.strategy = StrategiesIn(StrategyPlace::Comparison)[static_cast<std::size_t>(state.range(0))];
    setup.frames = VirtualPages / 2;
    setup.virtualPages = VirtualPages;
    state.SetLabel(StrategyKey(setup.strategy).toStdString());
    for (auto _ : state)
        benchmark::DoNotOptimize(ReplayFaults(setup, refs));
}
// Every strategy of the comparison, however many the table offers there.
BENCHMARK(BM_ReplayHalfMemory)
    ->DenseRange(0, static_cast<int>(StrategiesIn(StrategyPlace::Comparison).size()) - 1)
    ->Unit(benchmark::kMicrosecond);

// Every strategy over every frame count, on all the cores.
void BM_WholeSweep(benchmark::State& state)
{
    SweepRequest request;
    request.strategies = StrategiesIn(StrategyPlace::Comparison);
    request.minFrames = 1;
    request.maxFrames = MaxFrames;
    request.virtualPages = VirtualPages;
    request.start = ReplayStart::Warm;
    request.references = programLikeString();
    for (auto _ : state)
        benchmark::DoNotOptimize(RunSweep(request));
}
BENCHMARK(BM_WholeSweep)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace

BENCHMARK_MAIN();
