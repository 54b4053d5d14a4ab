// The measures of one community (as placed, the whole grid after the
// dynamics, or the total sample): its species and individuals, the spread
// of its log2 abundances, the rank-abundance fit, the diversity index chosen
// by DivInd with its evenness (and all three indices beside it), Fisher's
// alpha, the files' theta and the theta estimate of the neutral sampling
// theory.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "base/run_settings.h"
#include "base/species_table.h"

namespace varokin {

// A diversity index and its evenness, by the rules of DivInd.
struct IndexMeasures {
  float diversity = 0.0f;
  float evenness = 0.0f;
};

struct CommunityMeasures {
  int32_t S = 0;             // species richness: species with an abundance above 0
  float N = 0.0f;            // individuals, summed in single precision as the files sum them
  double individuals = 0.0;  // individuals, summed exactly
  float biomass = 0.0f;      // sum of weight x individuals
  float sdLog2 = 0.0f;       // standard deviation of the log2 abundances
  float rankSlope = 0.0f;    // slope of ln(abundance / N) over rank, middle half of the ranks
  float rankInter = 0.0f;    // its intercept
  float diversity = 0.0f;    // the index chosen by DivInd (Shannon, inverse Simpson or Evar x S)
  float evenness = 0.0f;     // that index's evenness
  IndexMeasures shannon;     // H and H / ln S
  IndexMeasures simpson;     // 1 / sum p^2 and that over S
  IndexMeasures evar;        // S x Evar and Evar (Smith and Wilson)
  float alpha = 0.0f;        // Fisher's alpha
  float theta = 0.0f;        // the files' theta: 2 x TotalIndividuals x SpecRate
  // theta of the neutral sampling theory from S and the exact individuals
  // (EwensTheta): 0 for one species, infinite when S = N, none for N < 2.
  std::optional<double> thetaEstimate;
};

// The measures of the abundances a_j, in row order (a_j <= 0: absent), with
// the individuals the files' theta counts and the community's biomass. With
// S 0 only S and N are set.
CommunityMeasures MeasureAbundances(const RunSettings& settings, std::span<const double> abundances,
                                    int64_t totalIndividuals, float biomass);

// The measures of a column of the species table (AssInd or SampledInd),
// rows 1 .. Species.
CommunityMeasures CommunityStats(const RunSettings& settings, const SpeciesTable& table, int64_t totalIndividuals,
                                 float SpeciesRow::*column, float biomass);

}  // namespace varokin
