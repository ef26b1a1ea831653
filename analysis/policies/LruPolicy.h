#pragma once
// LRU: the frame referenced longest ago goes (docs/STRATEGIES.md, LRU).
#include "analysis/ReplacementPolicy.h"

#include <memory>

std::unique_ptr<ReplacementPolicy> MakeLruPolicy(const PolicySetup& setup);
