#include "model/Random.h"

#include "analysis/Xoshiro256.h"

#include <chrono>

namespace {

// xoshiro256**, the generator of the tasks made from a seed; the state
// carries over between reseeds.
struct Generator {
    Xoshiro256 core{0x9E3779B97F4A7C15ULL, 0xBF58476D1CE4E5B9ULL, 0x94D049BB133111EBULL, 1};
    bool held = false;
};

Generator& generator()
{
    static Generator g;
    return g;
}

} // namespace

std::int32_t RandomInt(std::int32_t n)
{
    return generator().core.randomInt(n);
}

void Randomize()
{
    Generator& g = generator();
    if (g.held)
        return;
    const auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    g.core.mix(static_cast<std::uint64_t>(now));
}

void SeedRandom(std::uint64_t seed)
{
    Generator& g = generator();
    g.core = Xoshiro256(seed);
    g.held = true;
}

void ReleaseRandomSeed()
{
    generator().held = false;
}
