#pragma once
// RND: a frame drawn from the seeded splitmix64 generator (docs/STRATEGIES.md, RND).
#include "analysis/ReplacementPolicy.h"

#include <memory>

std::unique_ptr<ReplacementPolicy> MakeRndPolicy(const PolicySetup& setup);
