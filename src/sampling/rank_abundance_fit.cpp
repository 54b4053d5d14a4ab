#include "sampling/rank_abundance_fit.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "base/single_precision.h"

namespace varokin {

namespace {

// Descending order of the column. Equal values are indistinguishable, so any
// sort that orders the values leaves the column as a selection sort would.
void SortDescending(SpeciesTable& table, int32_t species, float SpeciesRow::*column) {
  std::vector<float> values;
  values.reserve(static_cast<size_t>(std::max(species, 0)));
  for (int32_t s = 1; s <= species; ++s) values.push_back(table[s].*column);
  std::sort(values.begin(), values.end(), std::greater<float>());
  for (int32_t s = 1; s <= species; ++s) table[s].*column = values[static_cast<size_t>(s - 1)];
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

RankFit RankAbundanceFit(SpeciesTable& table, int32_t species, float SpeciesRow::*column, int32_t S, float N) {
  SortDescending(table, species, column);
  const RankRange ranks = MiddleRanks(S);
  const int32_t count = ranks.last - ranks.first + 1;
  float sumY = 0.0f;
  float sumRY = 0.0f;
  for (int32_t r = ranks.first; r <= ranks.last; ++r) {
    const float y = Ln(table[r].*column);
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
