// The event counts of one cycle of the dynamics; those of the last cycle
// outlive the run for the counts line of the Cells file.
#pragma once

#include <cstdint>

namespace varokin {

struct CycleCounters {
  int32_t births = 0;
  int32_t deaths = 0;
  int32_t emigrations = 0;
  int32_t immigrations = 0;
  int32_t sourceBirths = 0;
};

}  // namespace varokin
