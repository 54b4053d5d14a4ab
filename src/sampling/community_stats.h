// The measures of one community (the assemblage or the total sample): its
// species and individuals, the spread of its log2 abundances, the
// rank-abundance fit, the diversity index chosen by DivInd with its
// evenness, Fisher's alpha and theta.
#pragma once

#include <cstdint>

#include "control/run_state.h"

namespace varokin {

struct CommunityMeasures {
  int32_t S = 0;  // species with an abundance above 0
  float N = 0.0f;
  float biomass = 0.0f;
  float sdLog2 = 0.0f;
  float rankSlope = 0.0f;
  float rankInter = 0.0f;
  float diversity = 0.0f;
  float evenness = 0.0f;
  float alpha = 0.0f;
  float theta = 0.0f;
};

// The measures of a column of the species table (AssInd or SampledInd),
// rows 1 .. Species. With S 0 only S and N are set. The rank-abundance fit
// leaves the column sorted in descending order.
CommunityMeasures CommunityStats(RunState& state, float SpeciesRow::*column, float biomass);

}  // namespace varokin
