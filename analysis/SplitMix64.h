#pragma once
// splitmix64 (Steele, Lea, Flood): 64 bits of state, the same numbers from
// the same seed on every machine and with every compiler. RND's generator in
// the replays and the sweep, and the seeding of Xoshiro256.
#include <cstdint>

class SplitMix64 {
public:
    explicit SplitMix64(std::uint64_t seed) : m_state(seed) {}
    std::uint64_t next()
    {
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // A number in 0 .. bound-1 from the high 32 bits (multiply and shift:
    // no division, and a bias below 2^-32 * bound, which a replay of a few
    // thousand frames never shows).
    std::uint32_t below(std::uint32_t bound)
    {
        return static_cast<std::uint32_t>(((next() >> 32) * bound) >> 32);
    }

private:
    std::uint64_t m_state;
};
