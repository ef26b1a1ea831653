#pragma once
// LFU: the frame with the smallest counter goes, of equal ones the one that reached it first (docs/STRATEGIES.md, LFU).
#include "analysis/ReplacementPolicy.h"

#include <memory>

std::unique_ptr<ReplacementPolicy> MakeLfuPolicy(const PolicySetup& setup);
