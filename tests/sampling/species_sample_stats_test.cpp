// Per-species sample statistics and the Sample-file species rows.
#include "sampling/species_sample_stats.h"

#include <gtest/gtest.h>

#include <cmath>

#include "io/text_field.h"
#include "support/stage_fixture.h"

namespace varokin {
namespace {

using testing::StageFixture;

struct SampledSpecies : StageFixture {
  // One species with the given counts in units 1 .. counts.size().
  SampledSpecies(const char* method, std::vector<int32_t> counts) {
    RunSettings& s = state.settings;
    s.Method = Padded(method, kText7);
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

TEST(SpeciesSampleStats, SingleCellDesignHasSpreadAndPatchiness) {
  SampledSpecies f("lin", {0, 2});
  const SpeciesSampleMeasures m = MeasureSpeciesSample(f.state, 1);
  EXPECT_EQ(m.T, 2.0f);
  EXPECT_EQ(m.m, 1.0f);
  EXPECT_EQ(m.sd, 1.0f);
  EXPECT_EQ(m.Lloyd, 1.0f);
  EXPECT_EQ(m.log2m, 0.0f);
}

TEST(SpeciesSampleStats, NestedDesignHasDensityOnly) {
  // "seq" with maxSa 2: the sampled area is 4 cells, T the last unit's count.
  SampledSpecies f("seq", {1, 8});
  const SpeciesSampleMeasures m = MeasureSpeciesSample(f.state, 1);
  EXPECT_EQ(m.T, 8.0f);
  EXPECT_EQ(m.m, 2.0f);
  EXPECT_NEAR(m.log2m, 1.0f, 1e-6);
  EXPECT_EQ(m.sd, 0.0f);
  EXPECT_EQ(m.Lloyd, 0.0f);
}

TEST(SpeciesSampleStats, RowLayoutAndSampleBiomass) {
  SampledSpecies f("lin", {0, 2});
  SpeciesSampleStats(f.state, 1);
  SpeciesSampleStats(f.state, 2);  // a free row: no individuals
  const auto lines = f.Lines(f.state.files.sample);
  ASSERT_EQ(lines.size(), 2u);
  // Density boundary 50 x sampled area 2 / SampA^2 100 = 1.
  EXPECT_EQ(lines[0],
            "    1            2.50              2.    1.0000000000    1.0000000000           0.000           1.000"
            "         1.0000000000     3      4");
  EXPECT_EQ(lines[0].size(), 135u);
  EXPECT_EQ(lines[1],
            "    0            0.00              0.    0.0000000000    0.0000000000           0.000           0.000"
            "         0.0000000000     0      0");
  EXPECT_EQ(f.state.pool.SampleBiomass, 5.0f);
}

TEST(SpeciesSampleStats, AbsentSpeciesKeepsItsBoundaryGenusAndFamily) {
  SampledSpecies f("lin", {0, 0, 0});
  f.state.pool.table[1].SampledInd = 0;
  SpeciesSampleStats(f.state, 1);
  const auto lines = f.Lines(f.state.files.sample);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].substr(0, 101),
            "    1            2.50              0.    0.0000000000    0.0000000000           0.000           0.000");
  EXPECT_EQ(lines[0].substr(101), "         1.5000000000     3      4");
}

}  // namespace
}  // namespace varokin
