#pragma once
// OPT: the page whose next reference comes last goes (docs/STRATEGIES.md, OPT).
#include "analysis/ReplacementPolicy.h"

#include <memory>

std::unique_ptr<ReplacementPolicy> MakeOptPolicy(const PolicySetup& setup);
