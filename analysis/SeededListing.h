#pragma once
// A task made from a seed: the listing the parameter dialog would generate
// for the five numbers, drawn from a generator of the task format's own, so
// that a teacher can hand out variants of one exercise by their seeds and
// make any of them again.
//
// The generator and the order of the draws are frozen, a part of the task
// format (docs/TASKFILE.md, "Tasks from a seed"): the same seed gives the
// same listing on every machine, with every compiler and in every later
// version of the program. They are the same as the window's own (the
// process-wide generator after SeedRandom(seed), and the listing generator
// of the dialog), so a window whose generator is seeded with S and whose
// dialog is accepted with the same five numbers shows this listing cell for
// cell.
#include "analysis/TaskFile.h"

#include <QString>
#include <cstdint>

// xoshiro256** (Blackman, Vigna), its four words of state seeded with four
// successive outputs of splitmix64 from the seed; a number below n by
// rejection sampling. Exact integer arithmetic throughout, so the numbers
// do not depend on the platform.
class TaskRandom {
public:
    explicit TaskRandom(std::uint64_t seed);
    // The next 64 bits.
    std::uint64_t next();
    // A uniformly distributed integer in [0, n): a draw in the incomplete
    // last block of 2^64 mod n values is drawn again. 0 (and no draw) for
    // n <= 0.
    std::int32_t randomInt(std::int32_t n);

private:
    std::uint64_t m_state[4];
};

// The task of the five numbers (in the order of the dialog's edits) with
// the listing drawn from the seed, and the strategy as given. The listing
// is empty when ValidateTaskParameters refuses the numbers or the strategy;
// otherwise the task passes ValidateTask.
Task GenerateTask(int virtualPages, int jumps, int dataAccesses, int physicalFrames, int pageSizeKb,
                  StrategyId strategy, std::uint64_t seed);
