#pragma once
// CLOCK (second chance): the hand passes the set bits, clearing them, to the first clear one (docs/STRATEGIES.md, CLOCK).
#include "analysis/ReplacementPolicy.h"

#include <memory>

std::unique_ptr<ReplacementPolicy> MakeClockPolicy(const PolicySetup& setup);
