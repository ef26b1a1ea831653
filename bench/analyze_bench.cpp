// What `vmsim analyze` spends on a long reference string, part by part:
// reading 10^7 page numbers over 65,536 pages from the bytes of a file
// (ReferenceInput), one replay of each strategy on them with 1024 frames
// (references per second for each), and OPT's curve over every frame count
// on 10^6 of them. Beside it what a large trace costs the window: reading a
// lackey trace of 10^6 lines with and without a progress (as the window's
// trace loading reads it), and the stack-distance histogram and the working
// set of 10^6 references over 65,536 pages. The whole command, start-up and file read included, is
// measured from outside (/usr/bin/time -v vmsim analyze …); the README gives
// the figures.
//
//   vmsim_analyze_bench [benchmark options]
#include "analysis/FrameSweep.h"
#include "analysis/ReferenceInput.h"
#include "analysis/StackDistance.h"

#include <atomic>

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

// A progress that does what the window's does: two atomic stores and a
// look at the cancel flag.
struct Progress {
    std::atomic<qint64> done{0};
    std::atomic<qint64> total{0};
    std::atomic<bool> cancel{false};
    std::atomic<int> calls{0};
    void attach(ReferenceReadOptions& options)
    {
        options.progress = [this](qint64 d, qint64 t) {
            done = d;
            total = t;
            ++calls;
            return !cancel.load(std::memory_order_relaxed);
        };
    }
};

// The pages again, with the progress told every 64 KiB (arg 1) or not (0).
void BM_ReadPagesProgress(benchmark::State& state)
{
    const QByteArray& text = longText();
    ReferenceReadOptions options;
    options.where = QStringLiteral("bench");
    Progress progress;
    if (state.range(0) != 0)
        progress.attach(options);
    for (auto _ : state) {
        ReferenceReadResult read = ReadReferences(text, options);
        benchmark::DoNotOptimize(read.input.references.data());
    }
    state.SetLabel(state.range(0) != 0 ? "progress" : "none");
    state.counters["refs/s"] = benchmark::Counter(double(longString().size()) * double(state.iterations()),
                                                  benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ReadPagesProgress)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// 10^6 lines of valgrind's lackey: fetches, loads, stores and modifies over
// 65,536 pages, a few crossing a page boundary, its own messages around them.
const QByteArray& lackeyTrace()
{
    static const QByteArray text = [] {
        std::mt19937_64 gen(99);
        QByteArray bytes = "==4242== Lackey, an example Valgrind tool\n";
        bytes.reserve(30'000'000);
        const char kinds[] = {'I', 'L', 'S', 'M'};
        for (int i = 0; i < 1'000'000; ++i) {
            const std::uint64_t word = gen();
            const char kind = kinds[word % 4];
            const std::uint64_t address = 0x4000000 + ((word >> 8) % (std::uint64_t(VirtualPages) * 4096));
            bytes += kind == 'I' ? "I  " : QByteArray(" ") + kind + ' ';
            bytes += QByteArray::number(qulonglong(address), 16).rightJustified(8, '0');
            bytes += ',';
            bytes += QByteArray::number(int(1 + (word >> 40) % 8));
            bytes += '\n';
        }
        bytes += "==4242== \n";
        return bytes;
    }();
    return text;
}

void BM_ReadLackey(benchmark::State& state)
{
    const QByteArray& text = lackeyTrace();
    ReferenceReadOptions options;
    options.format = ReferenceFormat::Lackey;
    options.where = QStringLiteral("bench");
    Progress progress;
    if (state.range(0) != 0)
        progress.attach(options);
    std::size_t references = 0;
    for (auto _ : state) {
        ReferenceReadResult read = ReadReferences(text, options);
        references = read.input.references.size();
        benchmark::DoNotOptimize(read.input.references.data());
    }
    state.SetLabel(state.range(0) != 0 ? "progress" : "none");
    state.counters["lines/s"] = benchmark::Counter(1e6 * double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["refs"] = double(references);
    state.SetBytesProcessed(std::int64_t(text.size()) * std::int64_t(state.iterations()));
}
BENCHMARK(BM_ReadLackey)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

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

// The stack-distance histogram of 10^6 references drawn evenly from 65,536
// pages: nearly every distance deep, the Fenwick tree at its largest.
void BM_StackDistances(benchmark::State& state)
{
    static const std::vector<PageNumber> refs = uniformString(1'000'000, 7);
    for (auto _ : state)
        benchmark::DoNotOptimize(StackDistances(refs).coldMisses);
    state.counters["refs/s"] =
        benchmark::Counter(double(refs.size()) * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_StackDistances)->Unit(benchmark::kMillisecond);

// The working-set size after each of the same references, τ = 10,000.
void BM_WorkingSet(benchmark::State& state)
{
    static const std::vector<PageNumber> refs = uniformString(1'000'000, 7);
    for (auto _ : state)
        benchmark::DoNotOptimize(WorkingSet(refs, 10'000).average);
    state.counters["refs/s"] =
        benchmark::Counter(double(refs.size()) * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WorkingSet)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
