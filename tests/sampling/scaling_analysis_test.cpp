// The scaling analysis of the habitat's diagonals: classes, the regression
// range, the fits, the Grid rows and the four Analysis lines.
#include "sampling/scaling_analysis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "io/field_format.h"
#include "support/stage_fixture.h"

namespace varokin {
namespace {

using testing::StageFixture;

struct Habitat : StageFixture {
  Habitat(int32_t areal, int32_t sampA, const std::function<float(int32_t, int32_t)>& value, bool printGrid = false) {
    state.settings.Areal = areal;
    state.settings.SampA = sampA;
    state.settings.maxSa = 1;
    state.settings.Species = 1;
    state.settings.PrintGrid = printGrid ? YesNo::yes : YesNo::no;
    OpenResultFiles();
    MakeSet();
    // The 7 is a marker: it comes back as the first number of the fourth Analysis line. It can be
    // set only once MakeSet has provided the set.
    set->habitatTerms.superTerms = 7;
    for (int32_t x = 1; x <= areal; ++x) {
      for (int32_t y = 1; y <= areal; ++y) set->habitat.at(x, y) = value(x, y);
    }
  }
  std::vector<std::string> Analyse() {
    recorder.HabitatScaled(state.settings, ScalingAnalysis(state.settings, set->habitat, set->habitatTerms.superTerms));
    return Lines(state.files.analysis);
  }
};

// No recorded class: each list is entry 1 (0), the range is entry 1 alone.
const std::vector<std::string> kNoClasses = {
    "                 0",
    "           0.00000",
    "           0.00000",
    "     7      1          0.000000   0.000   2.000          0.000000   0.000   1.000",
};

TEST(ScalingAnalysis, NothingToRecord) {
  const struct {
    int32_t areal, sampA;
    float (*value)(int32_t, int32_t);
    const char* why;
  } cases[] = {
      {5, 2, [](int32_t x, int32_t y) { return static_cast<float>(x * 3 + y * y); }, "SampA 2: one pair"},
      {9, 9, [](int32_t, int32_t) { return 4.5f; }, "a constant habitat"},
      {3, 1, [](int32_t x, int32_t) { return static_cast<float>(x); }, "SampA 1: no pair"},
  };
  // A class needs at least two pairs, which SampA 2 and 1 cannot give even at ruler length 1. The
  // constant habitat has enough pairs, but all its increments are 0. Each case must still write
  // all four lines.
  for (const auto& c : cases) {
    Habitat f(c.areal, c.sampA, c.value);
    EXPECT_EQ(f.Analyse(), kNoClasses) << c.why;
  }
}

TEST(ScalingAnalysis, GridRowsOfBothDiagonals) {
  // D1(i) = H(i, i), D2(i) = H(Areal - i + 1, i).
  Habitat f(
      3, 3, [](int32_t x, int32_t y) { return x == 1 && y == 3 ? 0.25f : 12.5f * static_cast<float>(x); }, true);
  f.Analyse();
  const auto rows = f.Lines(f.state.files.grid);
  ASSERT_EQ(rows.size(), 3u);
  // Only H(1, 3) departs from 12.5x. The second diagonal starts at x = 3 and reaches that cell at
  // i = 3, so 0.25 stands in the last row; with x and y exchanged it would stand in the first.
  EXPECT_EQ(rows[0], "     1       12.500       37.500");
  EXPECT_EQ(rows[1], "     2       25.000       25.000");
  EXPECT_EQ(rows[2], "     3       37.500        0.250");
}

TEST(ScalingAnalysis, GridRowsOnlyWhenAskedFor) {
  Habitat f(4, 4, [](int32_t x, int32_t y) { return static_cast<float>(x + 2 * y); });
  f.Analyse();
  EXPECT_TRUE(f.Lines(f.state.files.grid).empty());
}

TEST(ScalingAnalysis, RoughProfileRecordsFiveClasses) {
  // SampA 64: ruler lengths 1 .. 16 have 63 / r >= 2 pairs, 32 has one.
  RandomStream random(12345);
  // One value for each cell of the 65 x 65 grid, stored from index 0, while x and y start at 1:
  // cell (65, 65) is element 64 x 65 + 64 = 4224, the last.
  std::vector<float> noise(65 * 65);
  for (float& v : noise) v = random.Uniform();
  Habitat f(65, 64, [&](int32_t x, int32_t y) { return noise[static_cast<size_t>((x - 1) * 65 + y - 1)]; });
  const auto lines = f.Analyse();
  ASSERT_EQ(lines.size(), 4u);
  // Each ruler length appears twice, matching the two diagonals. Length 16 is the last, with 63 /
  // 16 = 3 whole pairs. Ten entries of width 18 make the 180 characters of the lists.
  EXPECT_EQ(lines[0], I(1, 18) + I(1, 18) + I(2, 18) + I(2, 18) + I(4, 18) + I(4, 18) + I(8, 18) + I(8, 18) +
                          I(16, 18) + I(16, 18));
  EXPECT_EQ(lines[1].size(), 180u);
  EXPECT_EQ(lines[2].size(), 180u);
  // Two counts of width 6 with a blank between them take 13 characters, and two groups of widths
  // 18, 8 and 8 take 68 more.
  EXPECT_EQ(lines[3].size(), 81u);
}

TEST(ScalingAnalysis, BrownianProfileHasDimensionNearOneAndAHalf) {
  // A random walk along both diagonals: increment variance grows with the
  // ruler length, the surface length shrinks with its square root.
  const int32_t areal = 1025;
  RandomStream random(777);
  // Index 0 is unused, so that a position on the diagonal is also its index; both walks start from
  // 0 at position 1.
  std::vector<float> walk1(areal + 1, 0.0f), walk2(areal + 1, 0.0f);
  for (int32_t i = 2; i <= areal; ++i) {
    walk1[static_cast<size_t>(i)] = walk1[static_cast<size_t>(i - 1)] + static_cast<float>(random.Gauss());
    walk2[static_cast<size_t>(i)] = walk2[static_cast<size_t>(i - 1)] + static_cast<float>(random.Gauss());
  }
  Habitat f(areal, areal, [&](int32_t x, int32_t y) {
    // The order matters at the centre cell (513, 513), which lies on both diagonals since 1025 -
    // 513 + 1 = 513: it takes the first walk. The second walk is indexed by y, because D2(i) is
    // H(Areal - i + 1, i).
    if (x == y) return walk1[static_cast<size_t>(x)];
    if (x == areal - y + 1) return walk2[static_cast<size_t>(y)];
    return 0.0f;
  });
  const auto lines = f.Analyse();
  ASSERT_EQ(lines.size(), 4u);
  const std::string& summary = lines[3];
  // The fields are cut out by position: the number of entries in the regression range at 7, and
  // the dimension that closes each group at 39 and 73. A change of the line's widths must be
  // followed here.
  const int entries = std::stoi(summary.substr(7, 6));
  const float varianceDimension = std::stof(summary.substr(39, 8));
  const float surfaceDimension = std::stof(summary.substr(73, 8));
  EXPECT_GT(entries, 3);
  // For a random walk the variance has slope 1 in the logarithms and the surface length slope
  // -0.5, so 2 - 1 / 2 and 1 + 0.5 both give 1.5. A single walk scatters about that value, hence
  // the wide tolerance.
  EXPECT_NEAR(varianceDimension, 1.5f, 0.25f) << summary;
  EXPECT_NEAR(surfaceDimension, 1.5f, 0.25f) << summary;
}

}  // namespace
}  // namespace varokin
