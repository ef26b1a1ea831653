#pragma once
// xoshiro256** (Blackman, Vigna): four words of state, seeded with four
// successive outputs of splitmix64 from the seed; a number below n by
// rejection sampling. Exact integer arithmetic throughout, so the same seed
// gives the same numbers on every machine and with every compiler. The
// generator of the tasks made from a seed, and of the window's process-wide
// generator (model/Random), which mixes the clock into its state.
#include "analysis/SplitMix64.h"

#include <cstdint>
#include <limits>

class Xoshiro256 {
public:
    explicit Xoshiro256(std::uint64_t seed)
    {
        SplitMix64 words(seed);
        for (std::uint64_t& word : m_state)
            word = words.next();
    }

    // The state given as it is (four words, not all 0).
    Xoshiro256(std::uint64_t s0, std::uint64_t s1, std::uint64_t s2, std::uint64_t s3) : m_state{s0, s1, s2, s3} {}

    // Mixes a value into the state (four outputs of splitmix64 from it, one
    // into each word), keeping what the state held before.
    void mix(std::uint64_t value)
    {
        SplitMix64 words(value);
        for (std::uint64_t& word : m_state)
            word ^= words.next();
        if ((m_state[0] | m_state[1] | m_state[2] | m_state[3]) == 0)
            m_state[3] = 1;
    }

    // The next 64 bits.
    std::uint64_t next()
    {
        std::uint64_t* s = m_state;
        const std::uint64_t result = rotl(s[1] * 5, 7) * 9;
        const std::uint64_t t = s[1] << 17;
        s[2] ^= s[0];
        s[3] ^= s[1];
        s[1] ^= s[2];
        s[0] ^= s[3];
        s[2] ^= t;
        s[3] = rotl(s[3], 45);
        return result;
    }

    // A uniformly distributed integer in [0, n): a draw in the incomplete
    // last block of 2^64 mod n values is drawn again. 0 (and no draw) for
    // n <= 0.
    std::int32_t randomInt(std::int32_t n)
    {
        if (n <= 0)
            return 0;
        constexpr std::uint64_t all = std::numeric_limits<std::uint64_t>::max();
        const auto range = static_cast<std::uint64_t>(n);
        const std::uint64_t limit = all - (all % range);
        std::uint64_t value;
        do {
            value = next();
        } while (value >= limit);
        return static_cast<std::int32_t>(value % range);
    }

private:
    static std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

    std::uint64_t m_state[4];
};
