/*
 * Draws pseudo-random integers from one generator shared by the whole process. RandomInt advances
 * its state, Randomize stirs the clock into it, and SeedRandom replaces it and sets the held flag
 * that turns Randomize off. ReleaseRandomSeed clears only that flag, so the sequence runs on from
 * where it stands until the next Randomize.
 */
#include "platform/Random.h"

#include <chrono>

namespace {

// xoshiro256** with splitmix64 seeding: fast, small, and good enough for a
// teaching simulator; the state carries over between reseeds.
struct Generator {
    std::uint64_t s[4] = {0x9E3779B97F4A7C15ULL, 0xBF58476D1CE4E5B9ULL, 0x94D049BB133111EBULL, 1};
    bool held = false;

    static std::uint64_t splitmix(std::uint64_t& x)
    {
        // Advances the caller's x as well, so successive calls give different words from one seed.
        std::uint64_t z = (x += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    static std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

    void seed(std::uint64_t value)
    {
        for (auto& word : s)
            word = splitmix(value);
    }
    // Unlike seed(), keeps the old state and XORs the new words into it, so the result depends on
    // earlier draws too.
    void mix(std::uint64_t value)
    {
        std::uint64_t x = value;
        for (auto& word : s)
            word ^= splitmix(x);
        // An all-zero state would produce nothing but zeros from then on.
        if ((s[0] | s[1] | s[2] | s[3]) == 0)
            s[3] = 1;
    }
    std::uint64_t next()
    {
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
};

Generator& generator()
{
    static Generator g;
    return g;
}

} // namespace

std::int32_t RandomInt(std::int32_t n)
{
    if (n <= 0)
        return 0;
    Generator& g = generator();
    const auto range = static_cast<std::uint64_t>(n);
    // Rejection sampling: draws in the incomplete last block are redrawn.
    const std::uint64_t limit = UINT64_MAX - (UINT64_MAX % range);
    std::uint64_t value;
    // The limit is a multiple of range, so each remainder is equally likely. For range 6,
    // UINT64_MAX leaves 3, and the few values from UINT64_MAX - 3 up are drawn again.
    do {
        value = g.next();
    } while (value >= limit);
    return static_cast<std::int32_t>(value % range);
}

void Randomize()
{
    Generator& g = generator();
    if (g.held)
        return;
    const auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    g.mix(static_cast<std::uint64_t>(now));
}

void SeedRandom(std::uint64_t seed)
{
    Generator& g = generator();
    g.seed(seed);
    g.held = true;
}

void ReleaseRandomSeed()
{
    generator().held = false;
}
