#pragma once
// MRU: the frame referenced most recently goes, by LRU's list (docs/STRATEGIES.md, MRU).
#include "analysis/ReplacementPolicy.h"

#include <memory>

std::unique_ptr<ReplacementPolicy> MakeMruPolicy(const PolicySetup& setup);
