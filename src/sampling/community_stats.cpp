/*
 * Reduces a column of species abundances to the measures of one community. CommunityStats copies
 * the column out of the species table, and MeasureAbundances keeps the positive values, sums them
 * and passes them to Diversity once for the configured index and once for each of the three fixed
 * ones. The other estimates build on the same count and sums.
 */
#include "sampling/community_stats.h"

#include <algorithm>
#include <vector>

#include "base/single_precision.h"
#include "sampling/ewens_theta.h"
#include "sampling/fisher_alpha.h"
#include "sampling/rank_abundance_fit.h"

namespace varokin {

namespace {

// The index chosen and its evenness, and the standard deviation of the log2
// abundances of the present species, in row order.
struct IndexAndSpread {
  IndexMeasures index;
  float sdLog2 = 0.0f;
};

// Expects positive abundances, as Ln and Log2 need, and N as their sum. Sums run in single
// precision, so the order of the values can change the last digits.
IndexAndSpread Diversity(const std::vector<float>& present, float N, DiversityIndex index) {
  const float S = static_cast<float>(present.size());
  float sumLn = 0.0f;
  for (float a : present) sumLn = sumLn + Ln(a);
  // The evar branch measures deviations from this mean, so it takes a pass of its own before the
  // main loop.
  const float meanLn = sumLn / S;

  float shannon = 0.0f;
  float simpson = 0.0f;
  float lnVariation = 0.0f;
  float meanLog2 = 0.0f;
  for (float a : present) {
    const float p = a / N;
    if (index == DiversityIndex::sha) {
      shannon = shannon - p * Ln(p);
    } else if (index == DiversityIndex::simp) {
      simpson = simpson + p * p;
    } else if (index == DiversityIndex::evar) {
      const float d = Ln(a) - meanLn;
      lnVariation = lnVariation + d * d;
    }
    meanLog2 = meanLog2 + Log2(a);
  }
  IndexAndSpread m;
  if (index == DiversityIndex::sha) {
    m.index.diversity = shannon;
  } else if (index == DiversityIndex::simp) {
    m.index.diversity = 1.0f / simpson;
  } else if (index == DiversityIndex::evar) {
    // Equal abundances give 1, and the value falls towards 0 as the variance of the logarithms
    // grows.
    m.index.diversity = 1.0f - Atan(lnVariation / S) * 0.6366203f;
  }
  meanLog2 = meanLog2 / S;

  float spread = 0.0f;
  for (float a : present) {
    const float d = Log2(a) - meanLog2;
    spread = spread + d * d;
  }

  // A single species gives zeros throughout, even though its inverse Simpson value was computed as
  // 1.
  if (present.size() <= 1) return IndexAndSpread{};
  m.sdLog2 = Sqrt(spread / S);
  if (spread <= 0.0f) {
    m.index.evenness = 0.0f;  // all present species equally abundant
  } else if (index == DiversityIndex::sha) {
    // For abundances 1 and 3, Shannon is about 0.562 and its evenness 0.562 / ln 2, about 0.811;
    // inverse Simpson is 1 / 0.625 = 1.6 and its evenness 0.8.
    m.index.evenness = m.index.diversity / Ln(S);
  } else if (index == DiversityIndex::simp) {
    m.index.evenness = m.index.diversity / S;
  } else if (index == DiversityIndex::evar) {
    m.index.evenness = m.index.diversity;
    // Here evenness comes first and diversity is scaled from it: 1 and 3 give about 0.813, hence
    // 1.627.
    m.index.diversity = S * m.index.evenness;
  }
  return m;
}

}  // namespace

CommunityMeasures MeasureAbundances(const RunSettings& settings, std::span<const double> abundances,
                                    int64_t totalIndividuals, float biomass) {
  std::vector<float> present;
  CommunityMeasures m;
  for (const double abundance : abundances) {
    const auto a = static_cast<float>(abundance);
    // Tested after narrowing, so a double too small for a float counts as absent. N adds the
    // narrowed values, individuals the original ones.
    if (a > 0.0f) {
      present.push_back(a);
      m.N = m.N + a;
      m.individuals += abundance;
    }
  }
  m.S = static_cast<int32_t>(present.size());
  // With no species present, theta and biomass also keep their defaults.
  if (m.S == 0) return m;

  const IndexAndSpread chosen = Diversity(present, m.N, settings.DivInd.value());
  m.diversity = chosen.index.diversity;
  m.evenness = chosen.index.evenness;
  m.sdLog2 = chosen.sdLog2;
  // Only the index part is taken, because the log2 spread is the same whichever index is asked
  // for.
  m.shannon = Diversity(present, m.N, DiversityIndex::sha).index;
  m.simpson = Diversity(present, m.N, DiversityIndex::simp).index;
  m.evar = Diversity(present, m.N, DiversityIndex::evar).index;
  m.alpha = FisherAlpha(m.S, m.N);
  // With four species or fewer the rank fields keep their defaults.
  if (m.N > 0.0f && m.S > 4) {
    const RankFit fit = RankAbundanceFit(present, m.N);
    m.rankSlope = fit.slope;
    m.rankInter = fit.intercept;
  }
  // Uses the caller's total, not the sum of the abundances: 1000 individuals at a rate of 0.001
  // give 2. The estimate below uses the sum, cut to a whole number.
  m.theta = 2.0f * static_cast<float>(totalIndividuals) * settings.SpecRate;
  m.thetaEstimate = EwensTheta(m.S, static_cast<int64_t>(m.individuals));
  m.biomass = biomass;
  return m;
}

CommunityMeasures CommunityStats(const RunSettings& settings, const SpeciesTable& table, int64_t totalIndividuals,
                                 float SpeciesRow::*column, float biomass) {
  std::vector<double> abundances;
  // A negative Species would become a huge size_t without the max; the loop then adds nothing.
  // Table rows count from 1.
  abundances.reserve(static_cast<size_t>(std::max(settings.Species, 0)));
  for (int32_t j = 1; j <= settings.Species; ++j) abundances.push_back(table[j].*column);
  return MeasureAbundances(settings, abundances, totalIndividuals, biomass);
}

}  // namespace varokin
