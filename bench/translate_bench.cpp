// What `vmsim translate` spends on 10^6 references with two levels and a
// 64-entry TLB: the model alone (RunTranslation) under LRU and NRU, fully
// associative and 4-way, and the whole command on the same addresses as
// text (reading them, the run, the CSV). The goal is 0.5 s for the 10^6.
//
//   vmsim_translate_bench [benchmark options]
#include "analysis/Translation.h"
#include "cli/CommandLine.h"

#include <benchmark/benchmark.h>

#include <QTextStream>

#include <cstdint>
#include <random>
#include <vector>

namespace {

constexpr std::size_t References = 1'000'000;

// A 32-bit space of 4 KB pages, 16 MB of memory (4096 frames), a 10-bit
// directory index.
TranslationSetup setup(int ways, bool nru)
{
    TranslationSetup s;
    s.addressBits = 32;
    s.pageBits = 12;
    s.physicalBits = 24;
    s.levels = 2;
    s.topBits = 10;
    s.tlbEntries = 64;
    s.tlbWays = ways;
    s.strategy.nru = nru;
    return s;
}

// Seeded program-like addresses: 90 % within a moving window of 32 pages,
// the rest anywhere in 8192 pages (twice the memory), a third of them writes.
const std::vector<MemoryAccess>& accesses()
{
    static const std::vector<MemoryAccess> list = [] {
        std::mt19937_64 gen(20270104);
        std::vector<MemoryAccess> a(References);
        std::uint32_t base = 0;
        for (std::size_t i = 0; i < References; ++i) {
            if (i % 1000 == 0)
                base = std::uint32_t(gen() % 8192);
            const std::uint32_t page = gen() % 10 != 0 ? (base + std::uint32_t(gen() % 32)) % 8192 : std::uint32_t(gen() % 8192);
            a[i] = {page << 12 | std::uint32_t(gen() % 4096), gen() % 3 == 0};
        }
        return a;
    }();
    return list;
}

void BM_Translate(benchmark::State& state)
{
    const TranslationSetup s = setup(int(state.range(0)), state.range(1) != 0);
    const std::vector<MemoryAccess>& a = accesses();
    for (auto _ : state) {
        TranslationRun run = RunTranslation(s, a);
        benchmark::DoNotOptimize(run.totals.time);
    }
    state.SetItemsProcessed(std::int64_t(state.iterations()) * std::int64_t(References));
}
BENCHMARK(BM_Translate)->ArgNames({"ways", "nru"})->Args({64, 0})->Args({4, 0})->Args({64, 1})->Unit(benchmark::kMillisecond);

// The whole command: the addresses as --addresses text, CSV to a string.
void BM_TranslateCommand(benchmark::State& state)
{
    QString text;
    text.reserve(qsizetype(References) * 12);
    for (const MemoryAccess& m : accesses())
        text += (m.write ? QStringLiteral("w 0x") : QStringLiteral("0x")) + QString::number(m.address, 16) + u',';
    const QStringList arguments{"vmsim", "translate", "--va-bits", "32", "--page-bits", "12", "--pa-bits", "24",
                                "--levels", "2", "--top-bits", "10", "--tlb", "64", "--format", "csv",
                                "--addresses", text};
    for (auto _ : state) {
        QString out;
        QString err;
        QTextStream outStream(&out);
        QTextStream errStream(&err);
        const int status = RunCommandLine(arguments, outStream, errStream, [](const QString&) {});
        outStream.flush();
        benchmark::DoNotOptimize(status);
        benchmark::DoNotOptimize(out.size());
    }
    state.SetItemsProcessed(std::int64_t(state.iterations()) * std::int64_t(References));
}
BENCHMARK(BM_TranslateCommand)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
