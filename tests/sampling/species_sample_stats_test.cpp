// Per-species sample statistics and their rows of the Sample file.
#include "sampling/species_sample_stats.h"

#include <gtest/gtest.h>

#include <cmath>

#include "io/text_field.h"
#include "results/sample_file_lines.h"
#include "support/stage_fixture.h"

namespace varokin {
namespace {

using testing::StageFixture;

// Builds the layout counts and the species row by hand, so the measures can be tested without a
// grid or an aggregation. The counts vector sets maxSa and must not be empty for "seq", which
// reads its last element.
struct OneSpecies : StageFixture {
  // One species with the given counts in units 1 .. counts.size().
  OneSpecies(const char* method, std::vector<int32_t> counts) {
    RunSettings& s = state.settings;
    s.Method = Padded(method, kText7);
    // Two species although only the first gets data: row 2 stays free for the test of an empty
    // row.
    s.Species = 2;
    s.Areal = 10;
    s.SampA = 10;
    s.maxSa = static_cast<int32_t>(counts.size());
    AllocateSetArrays();
    for (int32_t j = 1; j <= s.maxSa; ++j) state.layout.SampleCount(1, j) = counts[static_cast<size_t>(j - 1)];
    SpeciesRow& row = state.pool.table[1];
    row.SpeNo = 1;
    row.Weight = 2.5f;
    row.DensityBoundary = 50.0f;
    row.Genus = 3;
    row.Family = 4;
    // SampledInd as the aggregation sets it: the sum for "lin", the last unit for "seq".
    for (int32_t c : counts) row.SampledInd += static_cast<float>(c);
    if (std::string(method) == "seq") row.SampledInd = static_cast<float>(counts.back());
  }
};

// The mean is 2 / 2 = 1 and the variance ((0 - 1)^2 + (2 - 1)^2) / 2 = 1, divided by the number of
// units and not by one less. Lloyd's patchiness is (1 + 1/1 - 1) / 1 = 1.
TEST(SpeciesSampleStats, SingleCellDesignHasSpreadAndPatchiness) {
  OneSpecies f("lin", {0, 2});
  const SpeciesSampleMeasures m = MeasureSpeciesSample(f.state.settings, f.state.layout, f.state.pool.table, 1);
  EXPECT_EQ(m.individuals, 2.0f);
  EXPECT_EQ(m.meanDensity, 1.0f);
  EXPECT_EQ(m.densitySd, 1.0f);
  EXPECT_EQ(m.lloydPatchiness, 1.0f);
  EXPECT_EQ(m.log2MeanDensity, 0.0f);
}

TEST(SpeciesSampleStats, NestedDesignHasDensityOnly) {
  // "seq" with maxSa 2: the sampled area is 4 cells, T the last unit's count.
  OneSpecies f("seq", {1, 8});
  const SpeciesSampleMeasures m = MeasureSpeciesSample(f.state.settings, f.state.layout, f.state.pool.table, 1);
  EXPECT_EQ(m.individuals, 8.0f);
  // 8 individuals on 2^2 = 4 cells give 2. Adding the nested units would count the first cell
  // twice and give 9 / 4. The spread and the patchiness below stay 0 for this design.
  EXPECT_EQ(m.meanDensity, 2.0f);
  EXPECT_NEAR(m.log2MeanDensity, 1.0f, 1e-6);
  EXPECT_EQ(m.densitySd, 0.0f);
  EXPECT_EQ(m.lloydPatchiness, 0.0f);
}

TEST(SpeciesSampleStats, RowLayoutAndSampleBiomass) {
  OneSpecies f("lin", {0, 2});
  const SampledSpecies first = DescribeSampledSpecies(f.state.settings, f.state.layout, f.state.pool.table, 1);
  // A free row: no individuals.
  const SampledSpecies free = DescribeSampledSpecies(f.state.settings, f.state.layout, f.state.pool.table, 2);
  const std::vector<std::string> lines = {SampleSpeciesRow(first), SampleSpeciesRow(free)};
  // Density boundary 50 x sampled area 2 / SampA^2 100 = 1.
  EXPECT_EQ(lines[0],
            "    1            2.50              2.    1.0000000000    1.0000000000           0.000           1.000"
            "         1.0000000000     3      4");
  EXPECT_EQ(lines[0].size(), 135u);
  EXPECT_EQ(lines[1],
            "    0            0.00              0.    0.0000000000    0.0000000000           0.000           0.000"
            "         0.0000000000     0      0");
  // Biomass is individuals times weight, 2 x 2.5 = 5; the free row has neither and gives 0.
  EXPECT_EQ(first.Biomass(), 5.0f);
  EXPECT_EQ(free.Biomass(), 0.0f);
}

// Without individuals the mean is 0, and the logarithm and the patchiness must come out as 0
// instead of a non-number. The boundary does not depend on the counts: 50 x 3 / 100 = 1.5 for
// three sampled cells.
TEST(SpeciesSampleStats, AbsentSpeciesKeepsItsBoundaryGenusAndFamily) {
  OneSpecies f("lin", {0, 0, 0});
  f.state.pool.table[1].SampledInd = 0;
  const std::vector<std::string> lines = {
      SampleSpeciesRow(DescribeSampledSpecies(f.state.settings, f.state.layout, f.state.pool.table, 1))};
  // The first seven fields take 5 + 6 x 16 = 101 characters, so the cut separates the measures of
  // the sample from the values that an absent species keeps.
  EXPECT_EQ(lines[0].substr(0, 101),
            "    1            2.50              0.    0.0000000000    0.0000000000           0.000           0.000");
  EXPECT_EQ(lines[0].substr(101), "         1.5000000000     3      4");
}

}  // namespace
}  // namespace varokin
