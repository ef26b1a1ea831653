#pragma once
// AGING: 8-bit counters shifted after every 8th reference; the smallest goes (docs/STRATEGIES.md, AGING).
#include "analysis/ReplacementPolicy.h"

#include <memory>

std::unique_ptr<ReplacementPolicy> MakeAgingPolicy(const PolicySetup& setup);
