#pragma once
// FIFO: the frame whose page came in first goes (docs/STRATEGIES.md, FIFO).
#include "analysis/ReplacementPolicy.h"

#include <memory>

std::unique_ptr<ReplacementPolicy> MakeFifoPolicy(const PolicySetup& setup);
