// The event counts of one cycle of the dynamics; those of the last cycle
// outlive the run for the counts line of the Cells file. Kept in 64 bits:
// a cycle of a large grid may count more events than 32 bits hold before
// the event limit is checked for the kinds that have one.
#pragma once

#include <cstdint>

namespace varokin {

struct CycleCounters {
  int64_t births = 0;
  int64_t deaths = 0;
  int64_t emigrations = 0;
  int64_t immigrations = 0;
  int64_t sourceBirths = 0;

  int64_t Sum() const { return births + deaths + emigrations + immigrations + sourceBirths; }
};

}  // namespace varokin
