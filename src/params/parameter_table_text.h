// Parameter sets written as a parameter table: a header row of the 35
// column names (led by label when a set has one, followed by DispSD when a
// set gives one) and one row per set, each value in a form that reads back
// to the same value.
#pragma once

#include <string>
#include <vector>

#include "params/parameter_sets.h"

namespace varokin {

std::string ParameterTableText(const std::vector<ParameterSet>& sets);

}  // namespace varokin
