// The frame book of the explanations (analysis/FrameBook.h) against the same
// bookkeeping on the policies: the LRU, LFU and FIFO policies told of the
// same page-ins and references through their interface, each reference
// written down for the command's undo, and the step of every reference kept
// for the figures. The run is a Load and 100,000 references in commands of
// two, its victims those of LRU on the stepwise memory; what is measured is
// what every reference costs, not the figures of a fault (both forms scan
// the frames for those).
//
//   vmsim_framebook_bench [benchmark options]
#include "analysis/FrameBook.h"
#include "analysis/ReplacementPolicy.h"
#include "analysis/StepwiseMemory.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

namespace {

constexpr int References = 100000;

struct Event {
    std::uint16_t page;
    bool fault;
    std::int32_t frame;
};

// The run with the given frames over four times as many pages: mostly a few
// hot pages, some anywhere. Seeded, so every run measures the same events.
std::vector<Event> run(int frames)
{
    const int pages = 4 * frames;
    std::mt19937_64 gen(20240611);
    std::vector<PageNumber> refs{0}; // the Load's own reference
    while (static_cast<int>(refs.size()) < References)
        refs.push_back(static_cast<PageNumber>(gen() % 4 == 0 ? gen() % pages : gen() % (frames + frames / 2)));
    PolicySetup setup;
    StepwiseMemory memory(StrategyId::Lru, frames, pages, setup);
    std::vector<Event> events;
    for (const PageNumber page : refs) {
        const StepOutcome out = memory.reference(static_cast<int>(page));
        events.push_back({static_cast<std::uint16_t>(page), out.fault, out.frame});
    }
    return events;
}

void BM_FrameBook(benchmark::State& state)
{
    const int frames = static_cast<int>(state.range(0));
    const std::vector<Event> events = run(frames);
    for (auto _ : state) {
        FrameBook book;
        book.load(frames);
        for (std::size_t i = 0; i < events.size(); ++i) {
            const int step = static_cast<int>((i + 1) / 2);
            if (i % 2 == 1)
                book.beginCommand();
            const Event& e = events[i];
            if (e.fault)
                book.pageIn(e.page, e.frame, step);
            book.reference(e.page, e.frame, step);
        }
        benchmark::DoNotOptimize(book.references());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * References);
}
BENCHMARK(BM_FrameBook)->Arg(16)->Arg(1024)->Unit(benchmark::kMicrosecond);

void BM_FrameBookOnPolicies(benchmark::State& state)
{
    const int frames = static_cast<int>(state.range(0));
    const std::vector<Event> events = run(frames);
    PolicySetup setup;
    setup.frames = frames;
    for (auto _ : state) {
        std::unique_ptr<ReplacementPolicy> policies[] = {MakePolicy(StrategyId::Lru, setup),
                                                         MakePolicy(StrategyId::Lfu, setup),
                                                         MakePolicy(StrategyId::Fifo, setup)};
        std::vector<int> stepOf; // the command of every reference
        stepOf.reserve(events.size());
        std::vector<PolicyUndo> command; // the current command's undo
        for (std::size_t i = 0; i < events.size(); ++i) {
            const int step = static_cast<int>((i + 1) / 2);
            if (i % 2 == 1)
                command.clear();
            const Event& e = events[i];
            const int at = static_cast<int>(i);
            stepOf.push_back(step);
            for (auto& policy : policies) {
                command.emplace_back();
                const PolicyEvent event = e.fault ? PolicyEvent::Replace : PolicyEvent::Hit;
                policy->saveUndo(command.back(), event, e.frame, at);
                if (e.fault)
                    policy->pageIn(e.frame, at, true);
                else
                    policy->hit(e.frame, at);
            }
        }
        benchmark::DoNotOptimize(stepOf.data());
        benchmark::DoNotOptimize(command.data());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * References);
}
BENCHMARK(BM_FrameBookOnPolicies)->Arg(16)->Arg(1024)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
