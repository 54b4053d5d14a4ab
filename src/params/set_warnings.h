// Warnings about a set's values that are allowed but rarely what was meant,
// given by the readers of batch files and parameter tables alike: a Disp
// strictly between 0 and 1 (every such value gives the same kernel), and a
// DispSD that a Disp of 0 or 1 leaves without effect.
#pragma once

#include <string>
#include <vector>

#include "base/run_parameters.h"

namespace varokin {

// The warnings about settings, each beginning with where (e.g. "p.csv row
// 2"), added to warnings.
void WarnAboutDispersal(std::vector<std::string>& warnings, const std::string& where, const RunParameters& p);

}  // namespace varokin
