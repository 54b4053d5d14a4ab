// The rank-abundance fit of a community: ln(a_r / N) = intercept + slope r
// over the middle half of the ranks.
#pragma once

#include <cstdint>
#include <span>

namespace varokin {

struct RankFit {
  float slope = 0.0f;
  float intercept = 0.0f;
};

// The abundances of the S present species (S >= 5), in any order, and N
// their individuals.
RankFit RankAbundanceFit(std::span<const float> present, float N);

// The middle half of the ranks 1 .. S: first r0 = trunc(S / 4) + 1, last
// S - r0 + 1.
struct RankRange {
  int32_t first;
  int32_t last;
};
RankRange MiddleRanks(int32_t S);

}  // namespace varokin
