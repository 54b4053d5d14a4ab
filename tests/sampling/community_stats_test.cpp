// The measures of a community: diversity indices and their evenness rules,
// the spread of log2 abundances, alpha, theta and the rank-abundance fit.
#include "sampling/community_stats.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "io/text_field.h"
#include "sampling/fisher_alpha.h"
#include "sampling/rank_abundance_fit.h"
#include "support/stage_fixture.h"

namespace varokin {
namespace {

using testing::StageFixture;

// A fixture whose AssInd column holds the given abundances.
struct Community : StageFixture {
  Community(const char* index, const std::vector<float>& abundances) {
    state.settings.Species = static_cast<int32_t>(abundances.size());
    state.settings.Areal = 2;
    state.settings.maxSa = 1;
    state.settings.DivInd = Padded(index, kText7);
    OpenResultFiles();
    MakeSet();
    for (size_t j = 0; j < abundances.size(); ++j) {
      state.pool.table[static_cast<int32_t>(j + 1)].AssInd = abundances[j];
      state.pool.table[static_cast<int32_t>(j + 1)].SpeNo = static_cast<float>(j + 1);
    }
  }
  CommunityMeasures Measure() {
    return CommunityStats(state.settings, state.pool.table, state.pool.TotalIndividuals, &SpeciesRow::AssInd, 12.5f);
  }
};

TEST(CommunityStats, DiversityAndEvennessByIndex) {
  const float ln2 = std::log(2.0f);
  const struct {
    const char* index;
    std::vector<float> abundances;
    float diversity, evenness, sdLog2;
  } cases[] = {
      // Simpson with 1 and 3: Q = 5/8.
      {"simp", {1, 3}, 1.6f, 0.8f, 0.7924813f},
      {"sha", {1, 3}, 0.5623351f, 0.5623351f / ln2, 0.7924813f},
      // Smith-Wilson: V = (ln 3)^2 / 2; evenness is the index, diversity S times it.
      {"evar",
       {3, 1},
       2 * (1 - std::atan(0.3017372f) * 0.6366203f),
       1 - std::atan(0.3017372f) * 0.6366203f,
       0.7924813f},
      // Four equal species: evenness 0, diversity kept ("evar": 1, not 4).
      {"sha", {1, 1, 1, 1}, std::log(4.0f), 0, 0},
      {"simp", {1, 1, 1, 1}, 4, 0, 0},
      {"evar", {1, 1, 1, 1}, 1, 0, 0},
      {"simp", {8, 8, 8, 8}, 4, 0, 0},
      // One species: everything 0.
      {"sha", {7}, 0, 0, 0},
      {"simp", {7}, 0, 0, 0},
      {"evar", {7}, 0, 0, 0},
  };
  for (const auto& c : cases) {
    Community community(c.index, c.abundances);
    const CommunityMeasures m = community.Measure();
    EXPECT_NEAR(m.diversity, c.diversity, 1e-5) << c.index << " " << c.abundances.size();
    EXPECT_NEAR(m.evenness, c.evenness, 1e-5) << c.index << " " << c.abundances.size();
    EXPECT_NEAR(m.sdLog2, c.sdLog2, 1e-5) << c.index << " " << c.abundances.size();
  }
}

TEST(CommunityStats, CountsAlphaThetaAndBiomass) {
  Community community("sha", {0, 4, 0, 6});
  community.state.pool.TotalIndividuals = 1000;
  community.state.settings.SpecRate = 0.001f;
  const CommunityMeasures m = community.Measure();
  EXPECT_EQ(m.S, 2);
  EXPECT_EQ(m.N, 10.0f);
  EXPECT_EQ(m.alpha, FisherAlpha(2, 10.0f));
  EXPECT_FLOAT_EQ(m.theta, 2.0f);
  EXPECT_EQ(m.biomass, 12.5f);
  EXPECT_EQ(m.rankSlope, 0.0f);  // fewer than five species
  EXPECT_EQ(m.rankInter, 0.0f);
}

TEST(CommunityStats, SingleIndividualHasAlphaMarker) {
  Community one("sha", {1});
  EXPECT_EQ(one.Measure().alpha, 1000.0f);
  Community many("sha", {10});
  EXPECT_EQ(many.Measure().alpha, FisherAlpha(1, 10.0f));
}

TEST(CommunityStats, EmptyCommunityHasNoSpecies) {
  Community empty("simp", {0, 0, 0});
  const CommunityMeasures m = empty.Measure();
  EXPECT_EQ(m.S, 0);
  EXPECT_EQ(m.diversity, 0.0f);
}

TEST(RankAbundanceFit, UsesTheMiddleHalfOfTheRanks) {
  const struct { int32_t S, first, last; } cases[] = {{5, 2, 4}, {8, 3, 6}, {6, 2, 5}, {9, 3, 7}, {100, 26, 75}};
  for (const auto& c : cases) {
    const RankRange range = MiddleRanks(c.S);
    EXPECT_EQ(range.first, c.first) << c.S;
    EXPECT_EQ(range.last, c.last) << c.S;
  }
}

TEST(RankAbundanceFit, GeometricSeriesGivesItsRatio) {
  // a_r = 2^(10 - r), r = 1 .. 8, in shuffled rows, with an absent species.
  Community community("sha", {32, 0, 512, 4, 64, 128, 8, 256, 16});
  const CommunityMeasures m = community.Measure();
  EXPECT_NEAR(m.rankSlope, -std::log(2.0), 1e-5);
  EXPECT_NEAR(m.rankInter, std::log(1024.0) - std::log(1020.0), 1e-4);
  // The fit ranks a copy: the column keeps its rows.
  const std::vector<float> rows = {32, 0, 512, 4, 64, 128, 8, 256, 16};
  for (int32_t j = 1; j <= 9; ++j) {
    EXPECT_EQ(community.state.pool.table[j].AssInd, rows[static_cast<size_t>(j - 1)]) << j;
  }
}

TEST(RankAbundanceFit, RankSumsBeyondThirtyTwoBits) {
  // 5000 species with ln a_r = 10 - 0.001 r: ranks up to 3750, whose sum of
  // squares needs 64-bit products.
  std::vector<float> abundances;
  for (int r = 1; r <= 5000; ++r) abundances.push_back(static_cast<float>(std::exp(10.0 - 0.001 * r)));
  Community community("sha", abundances);
  const CommunityMeasures m = community.Measure();
  EXPECT_NEAR(m.rankSlope, -0.001, 1e-4);
}

}  // namespace
}  // namespace varokin
