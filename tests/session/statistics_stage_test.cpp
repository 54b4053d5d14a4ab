// The statistics stage: the species rows, the community and total-sample
// lines, the sample-size blocks, and the early ends.
#include <gtest/gtest.h>

#include <vector>

#include "session/pipeline.h"
#include "support/stage_fixture.h"

namespace varokin {
namespace {

using testing::StageFixture;

// "lin" on a 4 x 4 grid sampled whole: unit J is cell (J, J). counts[s][J]
// are put on the grid and, as the aggregation leaves them, into the sample
// counts and SampledInd.
struct LineSample : StageFixture {
  // Species is the length of assemblage, so counts needs as many rows, each with a value for all
  // four units. The settings are complete before MakeSet, and set is used only after it.
  LineSample(const std::vector<float>& assemblage, const std::vector<std::vector<int32_t>>& counts) {
    RunSettings& s = state.settings;
    s.Method = "lin    ";
    s.DivInd = "sha    ";
    s.Areal = 4;
    s.SampA = 4;
    s.maxSa = 4;
    s.minSa = 2;
    s.StepSa = 1;
    s.Species = static_cast<int32_t>(assemblage.size());
    OpenResultFiles();
    MakeSet();
    // Tells the stage that the rows exist; the early-end test puts it back to 0 after
    // construction.
    state.pool.RowsAssigned = s.Species;
    for (size_t J = 1; J <= 4; ++J) set->layout.UnitX[J] = set->layout.UnitY[J] = static_cast<int32_t>(J);
    for (int32_t j = 1; j <= s.Species; ++j) {
      SpeciesRow& row = state.pool.table[j];
      row.SpeNo = static_cast<float>(j);
      row.Weight = 2.0f;
      row.AssInd = assemblage[static_cast<size_t>(j - 1)];
      row.Genus = 1;
      row.Family = 1;
      for (int32_t J = 1; J <= 4; ++J) {
        const int32_t c = counts[static_cast<size_t>(j - 1)][static_cast<size_t>(J - 1)];
        set->grid.Set(j, J, J, c);
        set->layout.SampleCount(j, J) = c;
        // Adds up over the units: counts {1, 0, 2, 0} leave 3 in the row.
        row.SampledInd += static_cast<float>(c);
      }
    }
  }
};

TEST(StatisticsStage, WritesEveryResultLine) {
  // The rows hold 3, 3 and 4 sampled individuals, 10 in all; at weight 2 each they make the
  // biomass of 20.
  LineSample f({10, 20, 30}, {{1, 0, 2, 0}, {0, 3, 0, 0}, {1, 1, 1, 1}});
  StatisticsStage(f.state.settings, f.state.random, f.state.pool, *f.set, f.recorder);
  const auto sample = f.Lines(f.state.files.sample);
  ASSERT_EQ(sample.size(), 5u);
  // One line for each species comes first, then the heading and the community line.
  for (size_t r = 0; r < 3; ++r) EXPECT_EQ(sample[r].size(), 135u) << r;
  EXPECT_EQ(sample[3].substr(0, 11), "No. species");
  EXPECT_EQ(sample[4].size(), 139u);
  // 3 species, 10 individuals, biomass 20, sampled area 4.
  EXPECT_EQ(sample[4].substr(0, 43), "          3         10.               20.0 ");
  EXPECT_EQ(sample[4].substr(127), "          4 ");

  const auto distribution = f.Lines(f.state.files.distribution);
  ASSERT_EQ(distribution.size(), 2u);
  EXPECT_EQ(distribution[0].size(), 131u);
  // The 60 is the whole assemblage, 10 + 20 + 30, not the 10 individuals sampled.
  EXPECT_EQ(distribution[1].substr(0, 28), "          3              60 ");

  // Sizes 2, 3, 4: six lines each.
  const auto analysis = f.Lines(f.state.files.analysis);
  // minSa 2 to maxSa 4 in steps of 1 gives three blocks, so index 12 opens the last one.
  ASSERT_EQ(analysis.size(), 18u);
  EXPECT_EQ(analysis[12], "     1      1      0      1 ");
  EXPECT_EQ(analysis[16].substr(0, 6), "     3");
}

// How far the stage gets shows in the line counts: an assemblage without sampled individuals still
// fills the distribution file, while an empty one, or no assigned rows, leaves it without lines.
// The third case has individuals in both places, so only RowsAssigned can stop it.
TEST(StatisticsStage, EndsEarlyWithoutSpecies) {
  const struct {
    std::vector<float> assemblage;
    std::vector<std::vector<int32_t>> counts;
    bool rowsAssigned;
    size_t distributionLines, sampleLines;
    const char* why;
  } cases[] = {
      {{5, 7}, {{0, 0, 0, 0}, {0, 0, 0, 0}}, true, 2, 2, "nothing in the samples"},
      {{0, 0}, {{0, 0, 0, 0}, {0, 0, 0, 0}}, true, 0, 2, "an empty assemblage"},
      {{5, 7}, {{1, 0, 0, 0}, {0, 2, 0, 0}}, false, 0, 2, "no species rows were created"},
  };
  for (const auto& c : cases) {
    // A new fixture for each case keeps lines of one case out of the counts of the next.
    LineSample f(c.assemblage, c.counts);
    if (!c.rowsAssigned) f.state.pool.RowsAssigned = 0;
    StatisticsStage(f.state.settings, f.state.random, f.state.pool, *f.set, f.recorder);
    EXPECT_EQ(f.Lines(f.state.files.distribution).size(), c.distributionLines) << c.why;
    EXPECT_EQ(f.Lines(f.state.files.sample).size(), c.sampleLines) << c.why;
    EXPECT_TRUE(f.Lines(f.state.files.analysis).empty()) << c.why;
  }
}

}  // namespace
}  // namespace varokin
