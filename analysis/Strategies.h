#pragma once
// The page replacement strategies the program knows: one identifier each and
// one table, a row per strategy, with its key (the name of the task files and
// of the command line), its title, its convention in a sentence or two, the
// places that offer it, its place in the comparison and the maker of its
// policy (analysis/ReplacementPolicy.h, one file each in analysis/policies/).
// Everything else that names a strategy asks the table: a new strategy is its
// identifier, its policy file and its row.
//
// The identifiers come in the order of the window: the group "Стратегия
// отгрузки" lists LRU, LFU, FIFO and RND, CLOCK stands beside it, and the
// task files list the same five in that order. OPT, AGING and MRU, which only
// the replays know, come after them.
#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>
#include <vector>

enum class StrategyId : std::uint8_t { Lru, Lfu, Fifo, Rnd, Clock, Opt, Aging, Mru };
// The last identifier: the table has one row for each up to it.
constexpr StrategyId LastStrategy = StrategyId::Mru;

// Where a strategy is offered. The window and the task files list their
// strategies in the order of the identifiers; the comparison, the sweep and
// `vmsim analyze` in the comparison's order (LRU, LFU, FIFO, OPT, CLOCK,
// AGING, RND, MRU).
enum class StrategyPlace : std::uint8_t {
    Group,         // the window's group, by its items: LRU, LFU, FIFO, RND
    Window,        // chosen live in the window: the group's four and CLOCK
    TaskFile,      // a task file's "strategy", `vmsim task new|run --strategy`
    RunComparison, // the comparison beside the run: all but RND, whose draws are not the run's
    Comparison,    // the comparison at every frame count and the frame sweep: all eight
    Analyze,       // `vmsim analyze` without --strategies: all but MRU
    AnalyzeOption, // `vmsim analyze --strategies`: the default ones and any offered only on request
    Tlb,           // the replacement of a TLB's entries (`vmsim translate --tlb-policy`): LRU, FIFO, RND
};

// The strategies offered in a place, in that place's order.
const std::vector<StrategyId>& StrategiesIn(StrategyPlace place);
bool IsOfferedIn(StrategyId strategy, StrategyPlace place);
// Their keys joined by ", ": "lru, lfu, fifo, rnd, clock" for the task files.
QString StrategyKeysIn(StrategyPlace place);
// The keys of `place` that `within` does not list, joined by ", ": the
// strategies `vmsim analyze` offers on request only, say.
QString StrategyKeysBeyond(StrategyPlace place, StrategyPlace within);

// "lru", "lfu", "fifo", "rnd", "clock", "opt", "aging": the names of the
// command line and of the files.
QString StrategyKey(StrategyId strategy);
// Any strategy's key, exactly (small letters).
std::optional<StrategyId> StrategyFromKey(QStringView key);
// The name shown to the user: "LRU", …, "Оптимальная" for OPT ("Optimal" in
// English), in the language in force.
QString StrategyTitle(StrategyId strategy);
// The convention in one or two sentences, for a tooltip, in the language in
// force.
QString StrategyConvention(StrategyId strategy);
// The maker of each strategy's policy, MakePolicy(), is declared with the
// policies' interface in analysis/ReplacementPolicy.h.
