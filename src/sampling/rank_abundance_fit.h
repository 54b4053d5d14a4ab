// The rank-abundance fit of a community: ln(a_r / N) = intercept + slope r
// over the middle half of the ranks.
#pragma once

#include <cstdint>

#include "base/species_pool.h"

namespace varokin {

struct RankFit {
  float slope = 0.0f;
  float intercept = 0.0f;
};

// The column's rows 1 .. species are sorted in descending order in place
// (only this column moves); S is the number of present species (S >= 5) and
// N their individuals.
RankFit RankAbundanceFit(SpeciesTable& table, int32_t species, float SpeciesRow::*column, int32_t S, float N);

// The middle half of the ranks 1 .. S: first r0 = trunc(S / 4) + 1, last
// S - r0 + 1.
struct RankRange {
  int32_t first;
  int32_t last;
};
RankRange MiddleRanks(int32_t S);

}  // namespace varokin
