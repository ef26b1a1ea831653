#pragma once
// Address translation with bit fields: a virtual address space of 2^A bytes
// in pages of 2^P bytes, a physical memory of 2^M bytes in 2^(M-P) frames
// (or fewer), a page table of one level, of two (the top T bits of the page
// number index the directory) or held in registers (no level: the walk
// costs no memory access), a TLB in front of it (analysis/Tlb.h), and the
// replacement of the engine behind it: a fault takes the lowest free frame
// or, with none free, a victim chosen by any strategy of the strategy table
// (through the one stepwise memory) or by NRU, which needs the entries'
// referenced and modified bits and so lives here.
//
// Each page-table entry has its valid, present, referenced (R) and modified
// (M) bits and its frame. A reference reads or writes a byte address:
//  - a page outside the valid set: "invalid"; nothing changes and it is left
//    out of the times (it still counts for the period of the R bits);
//  - otherwise the TLB is consulted first (when there is one); on a miss, or
//    without a TLB, the walk reads one entry per level; a present page is a
//    hit, a page not present faults and is brought in; a miss enters the
//    TLB after the walk and the fault's service;
//  - the reference sets R, a write sets M; a page brought in starts with M
//    clear (its own write then sets it); a victim with M set is written back.
//  - after every K-th reference (all of them counted, invalid ones too) every
//    R bit is cleared, whatever the strategy: the bits are the page table's.
// NRU's victim is a page of the lowest class 2·R + M, of those the one in
// the lowest frame. The engine's strategies see the valid references (TLB
// hits too) as their page references; the frames they choose among are
// numbered in the order they were first filled, which is the frames' own
// order when memory starts empty and is the order of --map before that.
//
// Times, in nanoseconds: a valid reference costs the TLB lookup (with a
// TLB), then, on a TLB miss or without a TLB, one memory access per level,
// then either the access itself (no fault) or the fault's service, which
// includes the access: `fault` with a free frame or a clean victim, `dirty`
// with a written-back one. The effective access time is their average over
// the valid references, and equals the textbook formula with the run's own
// ratios (EffectiveAccessFormula).
#include "analysis/ReplacementPolicy.h"
#include "analysis/StepwiseMemory.h"
#include "analysis/Strategies.h"
#include "analysis/Tlb.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace TranslationLimits {
constexpr int MinPageBits = 4;
constexpr int MaxAddressBits = 32;
constexpr int MaxPageNumberBits = 20; // A - P
constexpr int MaxTlbEntries = 1024;
constexpr int DefaultNruPeriod = 8;
} // namespace TranslationLimits

struct AccessTimes {
    double tlb = 10;              // a TLB lookup
    double memory = 100;          // a memory access (one level of the walk, the access itself)
    double fault = 8'000'000;     // a fault's service with a free frame or a clean victim
    double dirtyFault = 20'000'000; // a fault's service with a victim written back
};

// The replacement: a strategy of the table, or NRU.
struct TranslationStrategy {
    bool nru = false;
    StrategyId engine = StrategyId::Lru; // when !nru
};
// "nru" or the table's key.
QString TranslationStrategyKey(const TranslationStrategy& strategy);
// The strategies offered: every one of the table's comparison and "nru".
std::optional<TranslationStrategy> TranslationStrategyFromKey(QStringView key);
QString TranslationStrategyKeys();

struct TranslationSetup {
    int addressBits = 16;  // A
    int pageBits = 8;      // P
    int physicalBits = 16; // M
    int levels = 1;        // 0, 1 or 2
    int topBits = 0;       // T, with two levels
    // By page number: whether it is valid; empty: every page.
    std::vector<bool> valid;
    // The pages present at the start and their frames, loaded in this order.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> map;
    std::uint32_t frames = 0; // 0: 2^(M-P)
    TranslationStrategy strategy;
    int nruPeriod = TranslationLimits::DefaultNruPeriod; // K
    std::uint64_t seed = 1;                              // RND's, of the pages and of the TLB
    int tlbEntries = 0;                                  // 0: no TLB
    int tlbWays = 0;                                     // 0: fully associative
    TlbPolicy tlbPolicy = TlbPolicy::Lru;
    AccessTimes times;

    std::uint32_t pageCount() const { return std::uint32_t(1) << (addressBits - pageBits); }
    std::uint32_t frameCount() const
    {
        return frames != 0 ? frames : std::uint32_t(std::uint64_t(1) << (physicalBits - pageBits));
    }
    bool isValid(std::uint32_t page) const { return valid.empty() || valid[page]; }
};

// How the messages of CheckTranslationSetup name the setup's values: the
// options of `vmsim translate` (--page-bits, …) or the fields of a
// translation task file.
struct TranslationNames {
    QString addressBits, pageBits, physicalBits, levels, topBits, frames, map, valid, tlb, tlbWays, nruPeriod;
};
TranslationNames TranslationOptionNames();

// Why the setup cannot be run, in the language in force; empty when it can.
QString CheckTranslationSetup(const TranslationSetup& setup, const TranslationNames& names = TranslationOptionNames());

struct MemoryAccess {
    std::uint32_t address = 0;
    bool write = false;
};

enum class TlbOutcome : std::uint8_t { None, Hit, Miss };
enum class AccessOutcome : std::uint8_t { Hit, Fault, Invalid };

struct TranslationStep {
    std::int64_t step = 0; // from 1
    MemoryAccess access;
    std::uint32_t page = 0;
    std::uint32_t offset = 0;
    std::uint32_t directory = 0; // two levels: the directory's index; else 0
    std::uint32_t table = 0;     // the index into the (second-level) table
    TlbOutcome tlb = TlbOutcome::None;
    AccessOutcome result = AccessOutcome::Hit;
    std::int64_t frame = -1;      // the frame that holds the page now; -1: invalid
    std::int64_t victim = -1;     // the page sent out; -1: none
    bool writtenBack = false;     // the victim was modified
    std::uint64_t physical = 0;   // after the fault's service; invalid: 0
    double time = 0;              // ns; invalid: 0
};

struct TranslationTotals {
    std::int64_t references = 0;
    std::int64_t invalid = 0;
    std::int64_t tlbHits = 0;
    std::int64_t tlbMisses = 0;
    std::int64_t faults = 0;
    std::int64_t writeBacks = 0; // also the faults with a dirty victim
    double time = 0;             // ns, over the valid references
    std::int64_t valid() const { return references - invalid; }
    // The average time of a valid reference; 0 without one.
    double effectiveAccessTime() const { return valid() > 0 ? time / double(valid()) : 0; }
};

// The textbook formula with a run's ratios:
//   EAT = [t] + (1 − h)·L·ma + (1 − p)·ma + p·((1 − d)·s + d·S)
// t the TLB lookup (only with a TLB), h the TLB hit ratio (0 without a TLB),
// L the levels, ma the memory access, p the fault rate, d the share of the
// faults whose victim is written back, s and S the clean and dirty services;
// the ratios over the valid references. With no level and no TLB it is
// EAT = (1 − p)·ma + p·((1 − d)·s + d·S).
struct EffectiveAccessFormula {
    bool withTlb = false;
    int levels = 1;
    AccessTimes times;
    double tlbHitRatio = 0; // h
    double faultRate = 0;   // p
    double dirtyShare = 0;  // d
    double value() const;
    // The formula with the numbers in, "EAT = 10 + (1 − 0.5)·2·100 + … =
    // 2666833.333 ns", the ratios to six digits, the numbers in C locale.
    QString text() const;
};
EffectiveAccessFormula FormulaOf(const TranslationSetup& setup, const TranslationTotals& totals);

// A number of ns as the outputs write it: the shortest exact form, no
// exponent ("8000000", "0.5").
QString NanosecondsText(double ns);
// The same to three decimals at most, for the averages: "2666833.333".
QString RoundedNanosecondsText(double ns);

class TranslationMemory {
public:
    // setup as CheckTranslationSetup accepts it; future: the references to
    // come, which OPT looks ahead at (ignored by the others; may be null).
    TranslationMemory(const TranslationSetup& setup, const std::vector<MemoryAccess>* future = nullptr);
    ~TranslationMemory();
    TranslationMemory(const TranslationMemory&) = delete;
    TranslationMemory& operator=(const TranslationMemory&) = delete;

    TranslationStep access(const MemoryAccess& access);

    const TranslationSetup& setup() const { return m_setup; }
    const TranslationTotals& totals() const { return m_totals; }
    bool present(std::uint32_t page) const { return m_entries[page].present; }
    bool referenced(std::uint32_t page) const { return m_rStamp[page] == m_epoch; }
    bool modified(std::uint32_t page) const { return m_entries[page].modified; }
    std::int64_t frameOf(std::uint32_t page) const { return m_entries[page].present ? std::int64_t(m_entries[page].frame) : -1; }
    const Tlb* tlb() const { return m_tlb.get(); }

private:
    struct Entry {
        bool present = false;
        bool modified = false;
        std::uint32_t frame = 0;
        int slot = -1; // while present
    };
    int nruVictim() const;
    void filled(int slot); // its frame is set: into NRU's clean frames
    std::uint64_t nruKey(int slot) const; // its frame, then the slot
    std::uint32_t takeFreeFrame();

    TranslationSetup m_setup;
    TranslationTotals m_totals;
    std::vector<Entry> m_entries;        // by page
    std::vector<std::uint32_t> m_rStamp; // by page: R is set when it equals m_epoch
    std::uint32_t m_epoch = 1;
    int m_capacity = 0;                  // frames usable: at most one a page
    int m_filled = 0;
    std::vector<std::uint32_t> m_slotFrame; // by slot, in the order filled: its frame
    std::vector<std::int64_t> m_slotPage;   // by slot: its page, -1 empty
    // NRU's filled slots by the M bit of their pages, ordered by frame.
    std::set<std::uint64_t> m_clean;
    std::set<std::uint64_t> m_dirty;
    std::vector<std::uint32_t> m_mapped;    // the frames of the map, ascending
    std::uint32_t m_nextFree = 0;
    std::vector<PageNumber> m_future;       // OPT's look-ahead
    std::unique_ptr<StepwiseMemory> m_memory; // the engine's strategies
    std::unique_ptr<Tlb> m_tlb;
    int m_period = 0;
};

// Every reference made on a memory of this setup.
struct TranslationRun {
    std::vector<TranslationStep> steps;
    TranslationTotals totals;
};
TranslationRun RunTranslation(const TranslationSetup& setup, const std::vector<MemoryAccess>& accesses);
