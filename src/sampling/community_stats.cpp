/*
 * Copies the abundances above 0 out of one column of the species table and derives the diversity
 * measures from that copy and its total. S must be set before the diversity step, which reads it
 * from the measures. The rank fit works on the table itself and reorders the column, while the
 * copy keeps row order.
 */
#include "sampling/community_stats.h"

#include <vector>

#include "base/single_precision.h"
#include "sampling/fisher_alpha.h"
#include "sampling/rank_abundance_fit.h"

namespace varokin {

namespace {

// Diversity, evenness and the standard deviation of the log2 abundances of
// the present species, in row order.
void Diversity(const std::vector<float>& present, float N, DiversityIndex index, CommunityMeasures& m) {
  const float S = static_cast<float>(m.S);
  // The mean of the logs needs its own pass, because evar takes deviations from it in the next
  // loop.
  float sumLn = 0.0f;
  for (float a : present) sumLn = sumLn + Ln(a);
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
  if (index == DiversityIndex::sha) {
    m.diversity = shannon;
  } else if (index == DiversityIndex::simp) {
    m.diversity = 1.0f / simpson;
  } else if (index == DiversityIndex::evar) {
    m.diversity = 1.0f - Atan(lnVariation / S) * 0.6366203f;
  }
  meanLog2 = meanLog2 / S;

  float spread = 0.0f;
  for (float a : present) {
    const float d = Log2(a) - meanLog2;
    spread = spread + d * d;
  }

  // One species alone would leave inverse Simpson and evar at 1; here every index reports 0
  // instead.
  if (m.S <= 1) {
    m.evenness = 0.0f;
    m.diversity = 0.0f;
    m.sdLog2 = 0.0f;
    return;
  }
  m.sdLog2 = Sqrt(spread / S);
  if (spread <= 0.0f) {
    m.evenness = 0.0f;  // all present species equally abundant
  } else if (index == DiversityIndex::sha) {
    m.evenness = m.diversity / Ln(S);
  } else if (index == DiversityIndex::simp) {
    // Abundances 6 and 2 give shares 0.75 and 0.25, squares summing to 0.625, diversity 1.6 and
    // evenness 1.6 / 2 = 0.8.
    m.evenness = m.diversity / S;
  } else if (index == DiversityIndex::evar) {
    // Up to here diversity holds the evenness itself, so it is moved over before being scaled by
    // S.
    m.evenness = m.diversity;
    m.diversity = S * m.evenness;
  }
}

}  // namespace

CommunityMeasures CommunityStats(const RunSettings& settings, SpeciesTable& table, int64_t totalIndividuals,
                                 float SpeciesRow::*column, float biomass) {
  const int32_t species = settings.Species;
  std::vector<float> present;
  CommunityMeasures m;
  for (int32_t j = 1; j <= species; ++j) {
    const float a = table[j].*column;
    if (a > 0.0f) {
      present.push_back(a);
      m.N = m.N + a;
    }
  }
  m.S = static_cast<int32_t>(present.size());
  if (m.S == 0) return m;

  Diversity(present, m.N, settings.DivInd.value(), m);
  m.alpha = FisherAlpha(m.S, m.N);
  // Five species leave the middle ranks 2 .. 4, three points for the line; four would leave only
  // two. Below five the slope and intercept stay 0 and the column keeps its order.
  if (m.N > 0.0f && m.S > 4) {
    const RankFit fit = RankAbundanceFit(table, species, column, m.S, m.N);
    m.rankSlope = fit.slope;
    m.rankInter = fit.intercept;
  }
  m.theta = 2.0f * static_cast<float>(totalIndividuals) * settings.SpecRate;
  m.biomass = biomass;
  return m;
}

}  // namespace varokin
