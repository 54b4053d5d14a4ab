// The sampling designs: the layout of the sample units in the window, the
// lines written at the layout, and the counts of a species in each unit.
#include "sampling/sample_units.h"

#include <gtest/gtest.h>

#include "io/text_field.h"
#include "sampling/sample_aggregation.h"
#include "session/pipeline.h"
#include "support/program_run.h"
#include "support/stage_fixture.h"

namespace varokin {
namespace {

using testing::Lines;
using testing::StageFixture;

// The design values overwrite those of the small set and must be in place before DeriveSettings,
// whose result replaces the settings, and before MakeCheckedSet. A test that changes a setting
// after this call, such as RndHet or Succ, works on settings that are not derived again.
void UseDesign(StageFixture& fixture, const char* method, int32_t areal, int32_t sampA, int32_t maxSa) {
  RunSettings& p = fixture.state.settings;
  testing::UseSmallSet(p);
  p.Method = Padded(method, kText7);
  p.Areal = areal;
  p.SampA = sampA;
  p.maxSa = maxSa;
  p = DeriveSettings(p, 0, true);
  fixture.OpenResultFiles();
  fixture.MakeCheckedSet();
}

// A seed whose layout draws the window offset w (the second uniform value
// when the habitat response is drawn per species).
int32_t SeedForOffset(int32_t room, int32_t w) {
  // The search has no upper limit, so w must be reachable: truncation gives 0 .. room - 1 for
  // uniform values below 1. With room 3 and w 2 it ends at the first seed whose second value u
  // satisfies 2 <= 3u < 3.
  for (int32_t seed = 1;; ++seed) {
    RandomStream stream(seed);
    stream.Uniform();
    if (static_cast<int32_t>(static_cast<float>(room) * stream.Uniform()) == w) return seed;
  }
}

TEST(SampleLayout, AllTakesEveryWindowCellRowByRow) {
  StageFixture fixture;
  UseDesign(fixture, "all", 6, 3, 1);
  // With "rnd" the set's response takes no normal deviate, so the offset comes from the second
  // uniform value, as SeedForOffset assumes. The seed is set directly before the layout, since a
  // draw in between would shift the offset.
  fixture.state.settings.RndHet = Padded("rnd", kText7);
  fixture.state.random.SetSeed(SeedForOffset(3, 2));
  LayOutSet(fixture.state.settings, fixture.state.random, *fixture.set, fixture.recorder);
  const SampleLayout& layout = fixture.set->layout;
  EXPECT_EQ(layout.WindowOffset, 2);
  // Offset 2 puts the window at 3 .. 5 in both directions. x runs fastest, so unit 4 is (3, 4).
  // There are SampA x SampA = 9 cells although maxSa is passed as 1.
  const int32_t cells[9][2] = {{3, 3}, {4, 3}, {5, 3}, {3, 4}, {4, 4}, {5, 4}, {3, 5}, {4, 5}, {5, 5}};
  for (size_t n = 1; n <= 9; ++n) {
    EXPECT_EQ(layout.UnitX[n], cells[n - 1][0]) << n;
    EXPECT_EQ(layout.UnitY[n], cells[n - 1][1]) << n;
  }
  EXPECT_EQ(fixture.FileText("Cells"),
            " Coordinates of Cells\n"
            "              3       4       5       3       4       5       3       4       5\n"
            "              3       3       3       4       4       4       5       5       5\n");
  EXPECT_EQ(fixture.FileText("Analysis"), "     1      2      3      4      5      6      7      8      9 \n");
}

TEST(SampleLayout, DependentCellsAreDrawnInTheWindowAfterTheResponse) {
  StageFixture fixture;
  UseDesign(fixture, "dep", 9, 4, 6);
  // The copy starts from the seed held before the layout and repeats its draws in order: an unused
  // uniform value, the normal deviate of the response, the offset, then x and y of each unit. One
  // draw more, less or out of turn breaks the comparison.
  RandomStream replay(fixture.state.random.Seed());
  LayOutSet(fixture.state.settings, fixture.state.random, *fixture.set, fixture.recorder);
  replay.Uniform();  // drawn and not used
  EXPECT_EQ(fixture.set->HabitatResponse, static_cast<float>(replay.Gauss()));
  const int32_t w = static_cast<int32_t>(5.0f * replay.Uniform());
  EXPECT_EQ(fixture.set->layout.WindowOffset, w);
  // With Areal 9 and SampA 4 the offset is 0 .. 4 and each coordinate w + 1 .. w + 4, so no cell
  // lies beyond 8. x has to be drawn before y.
  for (size_t j = 1; j <= 6; ++j) {
    EXPECT_EQ(fixture.set->layout.UnitX[j], w + static_cast<int32_t>(4.0f * replay.Uniform()) + 1) << j;
    EXPECT_EQ(fixture.set->layout.UnitY[j], w + static_cast<int32_t>(4.0f * replay.Uniform()) + 1) << j;
  }
  // Equal seeds show that nothing more was drawn after the sixth unit.
  EXPECT_EQ(fixture.state.random.Seed(), replay.Seed());
}

TEST(SampleLayout, LineDesignTakesTheWindowDiagonal) {
  StageFixture fixture;
  UseDesign(fixture, "lin", 8, 5, 4);
  LayOutSet(fixture.state.settings, fixture.state.random, *fixture.set, fixture.recorder);
  const int32_t w = fixture.set->layout.WindowOffset;
  for (size_t j = 1; j <= 4; ++j) {
    EXPECT_EQ(fixture.set->layout.UnitX[j], w + static_cast<int32_t>(j));
    EXPECT_EQ(fixture.set->layout.UnitY[j], w + static_cast<int32_t>(j));
  }
  // Slot 5 still lies inside the window of 5 but beyond maxSa, so its zero shows that the diagonal
  // ends with the number of units and not at the window's edge.
  EXPECT_EQ(fixture.set->layout.UnitX[5], 0);
}

TEST(SampleLayout, LinesOfTheAreaDesigns) {
  struct Case {
    const char* method;
    int32_t maxSa;
    const char* cells;
    const char* analysis;
  };
  // Areas are j x j for "seq" and "ind" and 2^(j - 1) for "oct". In the second "oct" line the
  // rectangles 1 x 2 and 2 x 4 appear as 1 and 4, the squares of their shorter sides, while the
  // true squares keep 4 and 16.
  for (const Case& c : {
           Case{"seq", 3, " Area sequentially sampled\n              1       4       9\n",
                "     1      4      9 \n     1      4      9 \n"},
           Case{"ind", 2, " Area independently sampled\n              1       4\n", "     1      4 \n     1      4 \n"},
           Case{"oct", 5, " Area sampled from octaves\n              1       2       4       8      16\n",
                "     1      2      4      8     16 \n     1      1      4      4     16 \n"},
       }) {
    // Each case needs its own fixture, because the result files are compared as a whole and lines
    // of an earlier design would spoil the match.
    StageFixture fixture;
    UseDesign(fixture, c.method, 10, 10, c.maxSa);
    LayOutSet(fixture.state.settings, fixture.state.random, *fixture.set, fixture.recorder);
    EXPECT_EQ(fixture.FileText("Cells"), c.cells) << c.method;
    EXPECT_EQ(fixture.FileText("Analysis"), c.analysis) << c.method;
    // Area designs list no cells; AggregateSamples places their units from the window offset
    // alone.
    for (int32_t unit : fixture.set->layout.UnitX) EXPECT_EQ(unit, 0);
  }
}

TEST(SampleLayout, AllWithAWindowOfTenWritesOneHundredAreas) {
  StageFixture fixture;
  UseDesign(fixture, "all", 10, 10, 1);
  LayOutSet(fixture.state.settings, fixture.state.random, *fixture.set, fixture.recorder);
  const std::string line = Lines(fixture.FileText("Analysis")).at(0);
  // Each area takes 7 characters, a width of six and a blank: 100 areas fill 700, and the last
  // field starts at 99 x 7 = 693. The line is not broken, however long it gets.
  EXPECT_EQ(line.size(), 700u);
  EXPECT_EQ(line.substr(693), "   100 ");
}

TEST(SampleLayout, SuccessionLinesFollowTheStudy) {
  struct Case {
    const char* succ;
    YesNo printInitial;
    bool cleared, coordinates;
  };
  const std::string cleared =
      "Totally cleared cell:    x-coord.:    2 y-coord.:    2\n"
      "Partially cleared cell:  x-coord.:    3 y-coord.:    3\n";
  // The coordinates and the species heading appear when Succ is "succ" or "main", or when
  // PrintInitial is yes; the cleared cells appear for "succ" alone. With neither, the last case,
  // the file stays empty.
  for (const Case& c : {Case{"succ", YesNo::no, true, true}, Case{"main", YesNo::no, false, true},
                        Case{"no", YesNo::yes, false, true}, Case{"no", YesNo::no, false, false}}) {
    StageFixture fixture;
    // A window as large as the grid leaves no room to shift, so the offset is 0 for every seed and
    // the two diagonal units are (1, 1) and (2, 2), as the expected text needs.
    UseDesign(fixture, "lin", 5, 5, 2);
    fixture.state.settings.Succ = Padded(c.succ, kText4);
    fixture.state.settings.PrintInitial = c.printInitial;
    LayOutSet(fixture.state.settings, fixture.state.random, *fixture.set, fixture.recorder);
    std::string expected = c.cleared ? cleared : "";
    if (c.coordinates) {
      expected += " Coordinates of Cells\n              1       2\n              1       2\n";
      expected += "Species Data, each row is the sampling of one of the   10 species\n";
    }
    EXPECT_EQ(fixture.FileText("Succession"), expected) << c.succ << " " << KeywordText(c.printInitial, kText7);
  }
}

TEST(SampleLayout, ExponentOfMidpointGridsIsPreparedFirst) {
  StageFixture fixture;
  UseDesign(fixture, "lin", 5, 5, 2);
  fixture.state.settings.FracM = Padded("rmd", kText7);
  fixture.state.settings.Scale1 = 2.25f;
  LayOutSet(fixture.state.settings, fixture.state.random, *fixture.set, fixture.recorder);
  // 0.75 equals 3 - 2.25, the usual relation between the exponent and the fractal dimension of a
  // surface. Both numbers are exact in binary, so no tolerance is needed.
  EXPECT_EQ(fixture.set->habitatTerms.midpointExponent, 0.75f);
  EXPECT_EQ(fixture.set->habitatTerms.superTerms, 1);
  EXPECT_EQ(fixture.state.settings.Scale1, 2.25f);  // the set's dimension as it was checked
}

// A grid holding `count` individuals of species 1 in each listed cell.
void Fill(StageFixture& fixture, std::initializer_list<std::pair<int32_t, int32_t>> cells, int32_t count = 1) {
  for (const auto& [x, y] : cells) fixture.set->grid.Add(1, x, y, count);
}

// One individual per cell makes the count of a unit equal to its number of cells, so expected
// counts can be read as areas.
void FillAll(StageFixture& fixture) {
  const int32_t areal = fixture.state.settings.Areal;
  for (int32_t x = 1; x <= areal; ++x) {
    for (int32_t y = 1; y <= areal; ++y) fixture.set->grid.Set(1, x, y, 1);
  }
}

// Units count from 1, so element 0 of the result is unit 1.
std::vector<int32_t> Counts(const StageFixture& fixture, int32_t s) {
  std::vector<int32_t> counts;
  for (int32_t j = 1; j <= fixture.state.settings.maxSa; ++j) counts.push_back(fixture.set->layout.SampleCount(s, j));
  return counts;
}

TEST(AggregateSamples, AreaDesignsOnAFullGrid) {
  struct Case {
    const char* method;
    int32_t maxSa;
    int32_t window;
    std::vector<int32_t> counts;
    float sampled;
  };
  // The sampled total depends on overlap. The nested units of "seq" and "oct" give the largest
  // unit alone, 9 and 8; the separate squares of "ind" add up, 1 + 4 + 9 = 14.
  for (const Case& c : {
           Case{"seq", 3, 1, {1, 4, 9}, 9.0f},     // nested squares
           Case{"ind", 3, 0, {1, 4, 9}, 14.0f},    // [1,1]^2, [2,3]^2, [4,6]^2
           Case{"oct", 4, 2, {1, 2, 4, 8}, 8.0f},  // 1x1, 1x2, 2x2, 2x4
           Case{"oct", 1, 0, {1}, 1.0f},           // the corner cell alone
       }) {
    StageFixture fixture;
    UseDesign(fixture, c.method, 10, 8, c.maxSa);
    FillAll(fixture);
    // Set by hand instead of drawn by LayOutSet, so the position of the units does not depend on a
    // seed.
    fixture.set->layout.WindowOffset = c.window;
    AggregateSamples(fixture.state.settings, fixture.set->grid, fixture.set->layout, fixture.state.pool.table, 1);
    EXPECT_EQ(Counts(fixture, 1), c.counts) << c.method;
    EXPECT_EQ(fixture.state.pool.table[1].SampledInd, c.sampled) << c.method;
  }
}

TEST(AggregateSamples, UnitsLieWhereTheDesignPutsThem) {
  {
    // "ind" with w = 0: only the cell (5, 5) lies in the third square.
    StageFixture fixture;
    UseDesign(fixture, "ind", 10, 10, 3);
    Fill(fixture, {{5, 5}}, 7);
    // (2, 4) has its x in the second square's range and its y in the third's; (1, 2) falls between
    // the first and second in the same way. Checking one coordinate alone would count them.
    Fill(fixture, {{2, 4}, {1, 2}});  // outside every square
    AggregateSamples(fixture.state.settings, fixture.set->grid, fixture.set->layout, fixture.state.pool.table, 1);
    EXPECT_EQ(Counts(fixture, 1), (std::vector<int32_t>{0, 0, 7}));
  }
  {
    // "oct" grows in y first: (1, 2) joins at step 2, (2, 1) at step 3.
    StageFixture fixture;
    UseDesign(fixture, "oct", 10, 10, 4);
    Fill(fixture, {{1, 2}}, 5);
    Fill(fixture, {{2, 1}}, 3);
    AggregateSamples(fixture.state.settings, fixture.set->grid, fixture.set->layout, fixture.state.pool.table, 1);
    EXPECT_EQ(Counts(fixture, 1), (std::vector<int32_t>{5, 3, 0, 8}));
  }
  {
    // "seq" with w = 2 starts at (3, 3).
    StageFixture fixture;
    UseDesign(fixture, "seq", 10, 6, 2);
    fixture.set->layout.WindowOffset = 2;
    // (2, 2) lies before the window. Unit 1 is (3, 3) alone, and unit 2 covers 3 .. 4 in both
    // directions, which adds (4, 3): counts 1 and 2.
    Fill(fixture, {{2, 2}, {3, 3}, {4, 3}});
    AggregateSamples(fixture.state.settings, fixture.set->grid, fixture.set->layout, fixture.state.pool.table, 1);
    EXPECT_EQ(Counts(fixture, 1), (std::vector<int32_t>{1, 2}));
  }
}

TEST(AggregateSamples, SingleCellUnitsCountRepeatedCellsAgain) {
  StageFixture fixture;
  UseDesign(fixture, "dep", 5, 5, 3);
  SampleLayout& layout = fixture.set->layout;
  // Units 1 and 3 name the same cell, so its 4 individuals count in both and the sampled total is
  // 4 + 0 + 4 = 8. The 9 individuals in (3, 2) would show up if x and y were exchanged.
  layout.UnitX[1] = 2, layout.UnitY[1] = 3;
  layout.UnitX[2] = 4, layout.UnitY[2] = 1;
  layout.UnitX[3] = 2, layout.UnitY[3] = 3;
  Fill(fixture, {{2, 3}}, 4);
  Fill(fixture, {{3, 2}}, 9);
  AggregateSamples(fixture.state.settings, fixture.set->grid, fixture.set->layout, fixture.state.pool.table, 1);
  EXPECT_EQ(Counts(fixture, 1), (std::vector<int32_t>{4, 0, 4}));
  EXPECT_EQ(fixture.state.pool.table[1].SampledInd, 8.0f);
  // A species without individuals gets zeros.
  AggregateSamples(fixture.state.settings, fixture.set->grid, fixture.set->layout, fixture.state.pool.table, 2);
  EXPECT_EQ(Counts(fixture, 2), (std::vector<int32_t>{0, 0, 0}));
  EXPECT_EQ(fixture.state.pool.table[2].SampledInd, 0.0f);
}

TEST(AggregateSamples, EverySpeciesStartsFromTheCornerCell) {
  StageFixture fixture;
  UseDesign(fixture, "oct", 10, 10, 3);
  FillAll(fixture);
  for (int32_t x = 1; x <= 10; ++x) {
    for (int32_t y = 1; y <= 10; ++y) fixture.set->grid.Set(2, x, y, 2);
  }
  AggregateSamples(fixture.state.settings, fixture.set->grid, fixture.set->layout, fixture.state.pool.table, 1);
  // The "oct" rectangle grows from step to step, so it has to shrink back to one cell before the
  // next species. If it kept the size reached for species 1, the first count here would exceed 2.
  AggregateSamples(fixture.state.settings, fixture.set->grid, fixture.set->layout, fixture.state.pool.table, 2);
  EXPECT_EQ(Counts(fixture, 1), (std::vector<int32_t>{1, 2, 4}));
  EXPECT_EQ(Counts(fixture, 2), (std::vector<int32_t>{2, 4, 8}));
}

TEST(SampleLayout, UnitCellsHoldEverySampleUnit) {
  // The lines of a set read units 1 .. maxSa, even where the grid is smaller.
  SampleLayout layout;
  // Slot 0 is not a unit, so three units need four slots even with a grid side of 0.
  layout.Allocate(0, 1, 3);
  EXPECT_GE(layout.UnitX.size(), 4u);
  EXPECT_GE(layout.UnitY.size(), 4u);
  layout.Allocate(3, 1, 3);
  EXPECT_EQ(layout.UnitX.size(), 13u);
}

TEST(RedrawWindowOffset, DrawsAgainEvenWhenTheWindowIsTheGrid) {
  StageFixture fixture;
  UseDesign(fixture, "seq", 5, 5, 2);
  const int32_t seed = fixture.state.random.Seed();
  // The room is 5 - 5 = 0, which gives offset 0 whatever is drawn. The value is consumed all the
  // same, so the draws that follow do not depend on whether the window could move.
  RedrawWindowOffset(fixture.state.settings, fixture.state.random, fixture.set->layout);
  EXPECT_EQ(fixture.set->layout.WindowOffset, 0);
  EXPECT_NE(fixture.state.random.Seed(), seed);
}

}  // namespace
}  // namespace varokin
