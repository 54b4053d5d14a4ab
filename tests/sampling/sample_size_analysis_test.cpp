// The species-area analysis over the sample sizes: the series of sizes, the
// six lines of each block, the random orders and the endemics.
#include "sampling/sample_size_analysis.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "io/text_field.h"
#include "results/analysis_lines.h"
#include "support/stage_fixture.h"

namespace varokin {
namespace {

using testing::StageFixture;

TEST(SampleSizes, SeriesEndsWithMaxSa) {
  const struct {
    int32_t minSa, StepSa, maxSa;
    std::vector<int32_t> sizes;
  } cases[] = {
      {1, 3, 10, {1, 4, 7, 10}},
      {1, 3, 9, {1, 4, 7, 9}},
      {5, 1, 5, {5}},
      {2, 1, 4, {2, 3, 4}},
      {3, 5, 4, {3, 4}},
      // A step far beyond the capped maxSa does not overflow.
      {2, INT_MAX, 10, {2, 10}},
      {10, INT_MAX, 10, {10}},
  };
  for (const auto& c : cases) {
    RunSettings s;
    s.minSa = c.minSa;
    s.StepSa = c.StepSa;
    s.maxSa = c.maxSa;
    EXPECT_EQ(SampleSizes(s), c.sizes) << c.minSa << " " << c.StepSa << " " << c.maxSa;
  }
}

// Sample counts given per species as a row of units 1 .. maxSa.
struct Samples : StageFixture {
  Samples(const char* method, int32_t minSa, int32_t StepSa, const std::vector<std::vector<int32_t>>& counts) {
    RunSettings& s = state.settings;
    s.Method = Padded(method, kText7);
    s.Species = static_cast<int32_t>(counts.size());
    s.maxSa = static_cast<int32_t>(counts.front().size());
    s.minSa = minSa;
    s.StepSa = StepSa;
    s.Areal = s.maxSa;
    s.SampA = s.maxSa;
    AllocateSetArrays();
    for (int32_t j = 1; j <= s.Species; ++j) {
      for (int32_t i = 1; i <= s.maxSa; ++i) {
        state.layout.SampleCount(j, i) = counts[static_cast<size_t>(j - 1)][static_cast<size_t>(i - 1)];
      }
    }
  }
  // The Analysis-file lines of every sample size's curves.
  std::vector<std::string> Analyse(int32_t richness) {
    std::vector<std::string> lines;
    AnalyseSampleSizes(state.settings, state.random, state.layout, richness, [&lines](const SampleSizeCurves& curves) {
      for (const std::string& line : SampleSizeLines(curves)) lines.push_back(line);
    });
    return lines;
  }
};

const std::string kNoFits =
    "   0.00000    0.00000    0.00000    0.00000    0.00000    0.00000    0.00000    0.00000    0.00000 ";

TEST(AnalyseSampleSizes, SingleUnitGivesOneValueRowsAndNoFits) {
  Samples f("lin", 1, 1, {{3}, {0}, {1}});
  const auto lines = f.Analyse(5);
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[0], "     2 ");
  EXPECT_EQ(lines[1], "   2.0 ");
  EXPECT_EQ(lines[2], "     0 ");
  EXPECT_EQ(lines[3], "   2.0 ");
  // Richness, species per unit area, species sampled, relative density,
  // bootstrap summand, n, singletons, doubletons (0 when n is 1).
  EXPECT_EQ(lines[4], "     5    2.0      2 0.4000    0.0      1      2      0");
  EXPECT_EQ(lines[5], kNoFits);
  EXPECT_EQ(lines[5].size(), 99u);
}

TEST(AnalyseSampleSizes, TwoLineUnitsKeepTheirOrder) {
  // n = 2: every exchange draws units 1 and 1, so all 20 orders are natural;
  // the draws are still made, 2 x maxSa per order.
  Samples f("lin", 2, 1, {{0, 4}, {1, 0}, {2, 2}});
  RandomStream expected = f.state.random;
  for (int draw = 0; draw < 20 * 2 * 2; ++draw) expected.Uniform();
  const auto lines = f.Analyse(3);
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[0], "     2      1 ");
  EXPECT_EQ(lines[1], "   2.0    1.0 ");
  EXPECT_EQ(lines[2], "     0      0 ");
  EXPECT_EQ(lines[3], "   2.0    3.0 ");
  // Bootstrap: two species in one of two units add 0.5^2 each.
  EXPECT_EQ(lines[4], "     3    2.0      3 0.6667    0.5      2      2      1");
  EXPECT_EQ(f.state.random.Seed(), expected.Seed());
  EXPECT_EQ(f.state.layout.SampleCount(1, 2), 4);
}

TEST(AnalyseSampleSizes, BootstrapSummandOfSingleUnitSpecies) {
  // Four species each in one unit of n = 4 add 0.75^4 each (1.27); one in
  // all four units adds 0.
  Samples f("seq", 4, 1, {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}, {1, 1, 1, 1}});
  const auto lines = f.Analyse(5);
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[0], "     4      0      0      1 ");
  EXPECT_EQ(lines[4].substr(28, 6), "   1.3");
}

TEST(AnalyseSampleSizes, SequentialDesignCountsSpeciesPerUnit) {
  // Nested squares: species per unit 1, 2, 3; no endemics for "seq".
  // Bootstrap: (1/3)^3 + (2/3)^3.
  Samples f("seq", 3, 1, {{1, 2, 3}, {0, 1, 1}, {0, 0, 5}});
  const auto lines = f.Analyse(4);
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[0], "     1      1      1 ");
  EXPECT_EQ(lines[1], "   1.0    1.0    1.0 ");
  EXPECT_EQ(lines[2], "     0      0      0 ");
  EXPECT_EQ(lines[3], "   1.0    2.0    3.0 ");
  EXPECT_EQ(lines[4], "     4    1.0      3 0.2500    0.3      3      1      1");
}

TEST(AnalyseSampleSizes, EndemicsOfIndependentSquares) {
  // Species 1 only in unit 1, species 2 in units 1 and 2, species 3 only in
  // unit 2 and in unit 3: endemics 1, 1 and the 3 species of unit 3.
  Samples f("ind", 3, 1, {{1, 0, 0}, {1, 1, 1}, {0, 1, 1}, {0, 0, 1}});
  const auto lines = f.Analyse(4);
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[2], "     1      1      3 ");
  EXPECT_EQ(lines[3], "   2.0    2.0    3.0 ");
  // Every unit has an endemic: no fit.
  EXPECT_EQ(lines[5], kNoFits);
}

TEST(AnalyseSampleSizes, OneBlockPerSize) {
  Samples f("lin", 1, 3, {{1, 0, 2, 0, 1, 1, 0, 3, 1}, {0, 1, 1, 0, 0, 0, 2, 0, 0}});
  const auto lines = f.Analyse(2);
  ASSERT_EQ(lines.size(), 4u * 6u);  // sizes 1, 4, 7, 9
  EXPECT_EQ(lines[0].size(), 7u);
  EXPECT_EQ(lines[6].size(), 28u);
  EXPECT_EQ(lines[12].size(), 49u);
  EXPECT_EQ(lines[18].size(), 63u);
  EXPECT_EQ(lines[22].substr(35, 6), "     9");
  // The curve of the last size ends with both species found.
  EXPECT_EQ(lines[21].substr(56), "   2.0 ");
}

TEST(AnalyseSampleSizes, RandomOrdersPermuteTheUnitsInPlace) {
  // "all" permutes the units among 1 .. n - 1; every species keeps its
  // individuals and unit n stays in place.
  Samples f("all", 9, 1, {{1, 2, 3, 4, 5, 6, 7, 8, 9}, {10, 20, 30, 40, 50, 60, 70, 80, 90}});
  f.Analyse(2);
  int32_t total1 = 0;
  bool moved = false;
  for (int32_t i = 1; i <= 9; ++i) {
    total1 += f.state.layout.SampleCount(1, i);
    EXPECT_EQ(f.state.layout.SampleCount(2, i), 10 * f.state.layout.SampleCount(1, i)) << i;
    moved = moved || f.state.layout.SampleCount(1, i) != i;
  }
  EXPECT_EQ(total1, 45);
  EXPECT_TRUE(moved);
  EXPECT_EQ(f.state.layout.SampleCount(1, 9), 9);
}

}  // namespace
}  // namespace varokin
