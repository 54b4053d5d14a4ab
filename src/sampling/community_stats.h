// The measures of one community (the assemblage or the total sample): its
// species and individuals, the spread of its log2 abundances, the
// rank-abundance fit, the diversity index chosen by DivInd with its
// evenness, Fisher's alpha and theta.
#pragma once

#include <cstdint>

#include "base/run_settings.h"
#include "base/species_table.h"

namespace varokin {

struct CommunityMeasures {
  int32_t S = 0;           // species richness: species with an abundance above 0
  float N = 0.0f;          // individuals
  float biomass = 0.0f;    // sum of weight x individuals
  float sdLog2 = 0.0f;     // standard deviation of the log2 abundances
  float rankSlope = 0.0f;  // slope of ln(abundance / N) over rank, middle half of the ranks
  float rankInter = 0.0f;  // its intercept
  float diversity = 0.0f;  // the index chosen by DivInd (Shannon, inverse Simpson or Evar x S)
  float evenness = 0.0f;   // that index's evenness
  float alpha = 0.0f;      // Fisher's alpha
  float theta = 0.0f;      // 2 x TotalIndividuals x SpecRate
};

// The measures of a column of the species table (AssInd or SampledInd),
// rows 1 .. Species. With S 0 only S and N are set. The rank-abundance fit
// leaves the column sorted in descending order.
CommunityMeasures CommunityStats(const RunSettings& settings, SpeciesTable& table, int64_t totalIndividuals,
                                 float SpeciesRow::*column, float biomass);

}  // namespace varokin
