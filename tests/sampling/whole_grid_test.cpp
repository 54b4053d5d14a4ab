// The whole grid as a community: its species alive with their individuals
// over all cells, in row order, the measures of those abundances, and the
// census the series of the dynamics takes.
#include "sampling/whole_grid.h"

#include <gtest/gtest.h>

#include "io/text_field.h"
#include "sampling/ewens_theta.h"
#include "sampling/fisher_alpha.h"
#include "support/stage_fixture.h"

namespace varokin {
namespace {

// Four species rows on a 2 x 2 grid: row 2 died out, row 4 is a species
// born during the dynamics.
struct Grid : testing::StageFixture {
  Grid() {
    state.settings.Species = 4;
    state.settings.Areal = 2;
    state.settings.maxSa = 1;
    state.settings.SpecRate = 0.01f;
    state.settings.DivInd = Padded("simp", kText7);
    MakeSet();
    const float numbers[] = {3, 7, 9, 12};
    for (int32_t s = 1; s <= 4; ++s) {
      SpeciesRow& row = state.pool.table[s];
      row.SpeNo = numbers[s - 1];
      row.Weight = 1.5f * static_cast<float>(s);
      row.Genus = static_cast<float>(10 + s);
      row.Family = static_cast<float>(20 + s);
    }
    set->grid.Set(1, 1, 1, 5);
    set->grid.Set(1, 2, 2, 4);
    set->grid.Set(3, 1, 2, 6);
    set->grid.Set(4, 2, 1, 1);
  }
};

TEST(WholeGrid, SpeciesAliveWithTheirIndividualsOverAllCells) {
  Grid g;
  const GridCommunity community = MeasureWholeGrid(g.state.settings, g.set->grid, g.state.pool.table, 500);
  ASSERT_EQ(community.species.size(), 3u);
  const struct {
    int64_t number, individuals, genus, family;
    float weight;
  } expected[] = {{3, 9, 11, 21, 1.5f}, {9, 6, 13, 23, 4.5f}, {12, 1, 14, 24, 6.0f}};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(community.species[i].speciesNumber, expected[i].number) << i;
    EXPECT_EQ(community.species[i].individuals, expected[i].individuals) << i;
    EXPECT_EQ(community.species[i].genus, expected[i].genus) << i;
    EXPECT_EQ(community.species[i].family, expected[i].family) << i;
    EXPECT_EQ(community.species[i].weight, expected[i].weight) << i;
  }
  const CommunityMeasures& m = community.measures;
  EXPECT_EQ(m.S, 3);
  EXPECT_EQ(m.individuals, 16.0);
  EXPECT_EQ(m.biomass, 9 * 1.5f + 6 * 4.5f + 1 * 6.0f);
  // Inverse Simpson of 9, 6, 1 out of 16: 256 / 118.
  EXPECT_NEAR(m.diversity, 256.0f / 118.0f, 1e-5f);
  EXPECT_EQ(m.diversity, m.simpson.diversity);
  EXPECT_EQ(m.alpha, FisherAlpha(3, 16.0f));
  EXPECT_EQ(m.thetaEstimate, EwensTheta(3, 16));
  EXPECT_FLOAT_EQ(m.theta, 2.0f * 500 * 0.01f);  // the files' theta counts the individuals placed
}

TEST(WholeGrid, CensusOfSpeciesAliveAndIndividuals) {
  Grid g;
  const GridCensus census = CensusOfGrid(g.state.settings.Species, g.set->grid);
  EXPECT_EQ(census.species, 3);
  EXPECT_EQ(census.individuals, 16);
  EXPECT_EQ(census.alpha, FisherAlpha(3, 16.0f));
  EXPECT_EQ(census.thetaEstimate, EwensTheta(3, 16));
  g.set->grid.Clear();
  const GridCensus empty = CensusOfGrid(g.state.settings.Species, g.set->grid);
  EXPECT_EQ(empty.species, 0);
  EXPECT_EQ(empty.individuals, 0);
  EXPECT_EQ(empty.thetaEstimate, std::nullopt);
}

}  // namespace
}  // namespace varokin
