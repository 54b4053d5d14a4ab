// Lines of the Cells file written after the dynamics.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/cycle_counters.h"

namespace varokin {

// The event counts of the last cycle of the dynamics.
std::string CountsLine(const CycleCounters& lastCycle);
// A species row: its number, then its individuals in units 1 .. of the list.
std::string UnitCountsRow(int64_t speciesNumber, const std::vector<int32_t>& unitCounts);

}  // namespace varokin
