#pragma once
// The translation lookaside buffer of the address translation model
// (analysis/Translation.h): E entries of a page number and its frame, fully
// associative (one set of E ways) or W-way set-associative (E / W sets, a
// power of two; a page's set is given by the low bits of its number). A
// lookup that finds the page is a hit and counts as a use; after a miss the
// translation enters the set of its page, into its lowest empty way, or, the
// set full, in place of the way the TLB's policy gives up: LRU the way used
// longest ago, FIFO the way filled longest ago, RND a way drawn from a
// seeded generator (the same seed, the same draws on every machine). A page
// sent out of memory takes its entry with it.
#include "analysis/Strategies.h"
#include "analysis/Xoshiro256.h"

#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>
#include <vector>

// The TLB's replacement: a strategy of the one strategy table, one of those
// it offers for a TLB (StrategyPlace::Tlb: LRU, FIFO, RND).
using TlbPolicy = StrategyId;

// "lru", "fifo", "rnd": the strategy's key, the name of the command line and
// of the files; a key is taken only for a strategy a TLB is offered.
QString TlbPolicyKey(TlbPolicy policy);
std::optional<TlbPolicy> TlbPolicyFromKey(QStringView key);

struct TlbEntry {
    bool valid = false;
    std::uint32_t page = 0;
    std::uint32_t frame = 0;
    // LRU: the tick of its last use; FIFO: the tick it was filled.
    std::uint64_t stamp = 0;
};

class Tlb {
public:
    // entries at least 1; ways divides entries and entries / ways is a power
    // of two (the caller checks; CheckTranslationSetup says why not).
    Tlb(int entries, int ways, TlbPolicy policy, std::uint64_t seed);

    // The frame of page, -1 on a miss. A hit is a use.
    std::int64_t lookup(std::uint32_t page)
    {
        const int base = setOf(page) * m_ways;
        for (int w = 0; w < m_ways; ++w) {
            TlbEntry& e = m_entries[static_cast<std::size_t>(base + w)];
            if (e.valid && e.page == page) {
                m_last = base + w;
                if (m_policy == TlbPolicy::Lru)
                    e.stamp = ++m_tick;
                return e.frame;
            }
        }
        return -1;
    }
    // Enters page → frame after a miss; the entry it replaced, if any, in
    // replaced (its page), -1 for an empty way.
    void insert(std::uint32_t page, std::uint32_t frame, std::int64_t* replaced = nullptr);
    // Takes the page's entry out, if it has one.
    void remove(std::uint32_t page);

    int entries() const { return static_cast<int>(m_entries.size()); }
    int ways() const { return m_ways; }
    int sets() const { return m_sets; }
    TlbPolicy policy() const { return m_policy; }
    int setOf(std::uint32_t page) const { return static_cast<int>(page & static_cast<std::uint32_t>(m_sets - 1)); }
    // The entries set by set, way by way.
    const std::vector<TlbEntry>& all() const { return m_entries; }
    // The entry the last hit or insert used; -1 before any.
    int lastSlot() const { return m_last; }

private:
    std::vector<TlbEntry> m_entries;
    int m_ways;
    int m_sets;
    TlbPolicy m_policy;
    std::uint64_t m_tick = 0;
    int m_last = -1;
    Xoshiro256 m_random;
};
