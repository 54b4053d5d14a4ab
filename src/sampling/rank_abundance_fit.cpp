#include "sampling/rank_abundance_fit.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "base/single_precision.h"

namespace varokin {

namespace {

// The abundances in descending order, rank r at index r - 1. Equal values
// are indistinguishable, so any sort gives the ranks a selection sort would.
std::vector<float> SortedDescending(std::span<const float> present) {
  std::vector<float> values(present.begin(), present.end());
  std::sort(values.begin(), values.end(), std::greater<float>());
  return values;
}

// Sum of r^2 over r0 .. r1, exact in 64 bits.
int64_t SumOfSquaredRanks(int64_t r0, int64_t r1) {
  return (r1 * (r1 + 1) * (2 * r1 + 1) - (r0 - 1) * r0 * (2 * r0 - 1)) / 6;
}

}  // namespace

RankRange MiddleRanks(int32_t S) {
  const int32_t first = S / 4 + 1;
  return {first, S - first + 1};
}

RankFit RankAbundanceFit(std::span<const float> present, float N) {
  const std::vector<float> ranked = SortedDescending(present);
  const RankRange ranks = MiddleRanks(static_cast<int32_t>(present.size()));
  const int32_t count = ranks.last - ranks.first + 1;
  float sumY = 0.0f;
  float sumRY = 0.0f;
  for (int32_t r = ranks.first; r <= ranks.last; ++r) {
    const float y = Ln(ranked[static_cast<size_t>(r - 1)]);
    sumY = sumY + y;
    sumRY = sumRY + static_cast<float>(r) * y;
  }
  const float n = static_cast<float>(count);
  const float meanY = sumY / n;
  const float meanRank = static_cast<float>(ranks.first) + static_cast<float>(count + 1) / 2.0f - 1.0f;
  const float sumRR = static_cast<float>(SumOfSquaredRanks(ranks.first, ranks.last));
  RankFit fit;
  fit.slope = (sumRY - meanRank * meanY * n) / (sumRR - meanRank * n * meanRank);
  fit.intercept = meanY - meanRank * fit.slope - Ln(N);
  return fit;
}

}  // namespace varokin
