#pragma once
// The process-wide pseudo-random generator.
#include <cstdint>

// A uniformly distributed integer in [0, n), without modulo bias. For
// n <= 0 the result is 0.
std::int32_t RandomInt(std::int32_t n);

// Reseeds from the clock: a high-resolution clock reading is mixed into the
// generator's state, so draws made within one clock tick stay independent.
// Does nothing while the generator is held at a fixed seed.
void Randomize();

// Seeds the generator and holds it there: Randomize() no longer mixes in the
// clock, so the sequence of draws is reproducible (tests, benchmarks).
void SeedRandom(std::uint64_t seed);

// Lets Randomize() mix in the clock again.
void ReleaseRandomSeed();
