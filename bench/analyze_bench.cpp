// What `vmsim analyze` spends on a long reference string, part by part:
// reading 10^7 page numbers over 65,536 pages from the bytes of a file
// (ReferenceInput), one replay of each strategy on them with 1024 frames
// (references per second for each), and OPT's curve over every frame count
// on 10^6 of them. The whole command, start-up and file read included, is
// measured from outside (/usr/bin/time -v vmsim analyze …); the README gives
// the figures.
//
//   vmsim_analyze_bench [benchmark options]
#include "analysis/FrameSweep.h"
#include "analysis/ReferenceInput.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

namespace {

constexpr int VirtualPages = 65536;
constexpr int Frames = 1024;

// Seeded pages drawn evenly from all of them, the hardest case for a replay
// (nearly every reference faults) and the deepest OPT stack.
std::vector<PageNumber> uniformString(std::size_t length, std::uint64_t seed)
{
    std::mt19937_64 gen(seed);
    std::vector<PageNumber> refs(length);
    for (PageNumber& r : refs)
        r = static_cast<PageNumber>(gen() % VirtualPages);
    return refs;
}

const std::vector<PageNumber>& longString()
{
    static const std::vector<PageNumber> refs = uniformString(10'000'000, 20250101);
    return refs;
}

// The same string as a file of page numbers holds it, blanks between them.
const QByteArray& longText()
{
    static const QByteArray text = [] {
        QByteArray bytes;
        bytes.reserve(qsizetype(longString().size()) * 6);
        for (const PageNumber p : longString()) {
            bytes += QByteArray::number(p);
            bytes += ' ';
        }
        return bytes;
    }();
    return text;
}

void BM_ReadPages(benchmark::State& state)
{
    const QByteArray& text = longText();
    ReferenceReadOptions options;
    options.where = QStringLiteral("bench");
    for (auto _ : state) {
        ReferenceReadResult read = ReadReferences(text, options);
        benchmark::DoNotOptimize(read.input.references.data());
    }
    state.counters["refs/s"] = benchmark::Counter(double(longString().size()) * double(state.iterations()),
                                                  benchmark::Counter::kIsRate);
    state.SetBytesProcessed(std::int64_t(text.size()) * std::int64_t(state.iterations()));
}
BENCHMARK(BM_ReadPages)->Unit(benchmark::kMillisecond);

void BM_Replay(benchmark::State& state)
{
    const auto strategy = static_cast<StrategyId>(state.range(0));
    const std::vector<PageNumber>& refs = longString();
    ReplaySetup setup;
    setup.strategy = strategy;
    setup.frames = Frames;
    setup.virtualPages = VirtualPages;
    setup.start = ReplayStart::Cold;
    for (auto _ : state)
        benchmark::DoNotOptimize(ReplayFaults(setup, refs));
    state.SetLabel(StrategyKey(strategy).toStdString());
    state.counters["refs/s"] =
        benchmark::Counter(double(refs.size()) * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Replay)
    ->DenseRange(0, static_cast<int>(LastStrategy))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

void BM_OptCurve(benchmark::State& state)
{
    static const std::vector<PageNumber> refs = uniformString(1'000'000, 7);
    const auto start = state.range(0) == 0 ? ReplayStart::Cold : ReplayStart::Warm;
    for (auto _ : state)
        benchmark::DoNotOptimize(StackCurve(StrategyId::Opt, VirtualPages - 1, VirtualPages, start, refs));
    state.SetLabel(StartKey(start).toStdString());
    state.counters["refs/s"] =
        benchmark::Counter(double(refs.size()) * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_OptCurve)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

BENCHMARK_MAIN();
