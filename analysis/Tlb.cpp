/*
 * Keeps page-to-frame entries in one flat array, a set being m_ways neighbouring slots, and
 * replaces them by stamps drawn from a counter shared with lookup, or by a seeded draw for RND.
 */
#include "analysis/Tlb.h"

QString TlbPolicyKey(TlbPolicy policy)
{
    return StrategyKey(policy);
}

std::optional<TlbPolicy> TlbPolicyFromKey(QStringView key)
{
    const std::optional<StrategyId> strategy = StrategyFromKey(key);
    if (strategy && IsOfferedIn(*strategy, StrategyPlace::Tlb))
        return strategy;
    return std::nullopt;
}

Tlb::Tlb(int entries, int ways, TlbPolicy policy, std::uint64_t seed)
    : m_entries(static_cast<std::size_t>(entries)), m_ways(ways), m_sets(entries / ways), m_policy(policy),
      m_random(seed)
{
}

// The page must not be in its set already: no search is made for it, and remove stops at the first
// match, so a second copy would stay behind. With 8 entries and 2 ways, page 6 goes to set 6 & 3 =
// 2, slots 4 and 5.
void Tlb::insert(std::uint32_t page, std::uint32_t frame, std::int64_t* replaced)
{
    const int base = setOf(page) * m_ways;
    int chosen = -1;
    for (int w = 0; w < m_ways && chosen < 0; ++w) {
        if (!m_entries[static_cast<std::size_t>(base + w)].valid)
            chosen = base + w;
    }
    if (chosen < 0) {
        if (m_policy == TlbPolicy::Rnd) {
            chosen = base + m_random.randomInt(m_ways);
        } else {
            // The smallest stamp: the way used (LRU) or filled (FIFO) longest
            // ago; the stamps are distinct.
            chosen = base;
            for (int w = 1; w < m_ways; ++w) {
                if (m_entries[static_cast<std::size_t>(base + w)].stamp < m_entries[static_cast<std::size_t>(chosen)].stamp)
                    chosen = base + w;
            }
        }
    }
    TlbEntry& e = m_entries[static_cast<std::size_t>(chosen)];
    // Read before the fields below are overwritten; a removed entry keeps its old page number, so
    // valid decides.
    if (replaced != nullptr)
        *replaced = e.valid ? std::int64_t(e.page) : -1;
    e.valid = true;
    e.page = page;
    e.frame = frame;
    e.stamp = ++m_tick;
    m_last = chosen;
}

void Tlb::remove(std::uint32_t page)
{
    const int base = setOf(page) * m_ways;
    for (int w = 0; w < m_ways; ++w) {
        TlbEntry& e = m_entries[static_cast<std::size_t>(base + w)];
        if (e.valid && e.page == page) {
            e.valid = false;
            if (m_last == base + w)
                m_last = -1;
            return;
        }
    }
}
