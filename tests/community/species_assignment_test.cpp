// Body weights, targets, genera and families: the density-weight rules, the
// fluctuations with their order of random draws, file distributions and the
// minimum-density rule.
#include "community/species_assignment.h"

#include <gtest/gtest.h>

#include <cmath>

#include "io/text_field.h"
#include "session/pipeline.h"
#include "support/stage_fixture.h"

namespace varokin {
namespace {

using testing::StageFixture;

// A generated set of `species` species in `classes` normal weight classes.
void UseGenerated(StageFixture& fixture, int32_t species, int32_t classes, float mean, const char* dwd) {
  // The result files are opened first because assigning species writes the weight-class line to
  // the Distribution file.
  fixture.OpenResultFiles();
  RunSettings& p = fixture.state.settings;
  testing::UseSmallSet(p);
  p.Species = species;
  p.Class = classes;
  p.SWDmy = mean;
  p.DWD = Padded(dwd, kText7);
  // The set is made last, since its arrays are sized from the settings above. Tests may still
  // change densities and fluctuations afterwards, but not the number of species.
  fixture.MakeCheckedSet();
}

TEST(AssignSpecies, WeightsAreSpacedEvenlyWithinTheirClass) {
  StageFixture fixture;
  UseGenerated(fixture, 100, 10, 5.0f, "rnd");
  ASSERT_TRUE(AssignSetSpecies(fixture.state.settings, fixture.state.random, fixture.state.console, fixture.state.pool,
                               fixture.recorder));
  const SpeciesTable& table = fixture.state.pool.table;
  // The first class runs from 1 to 2 and holds five species, so they are 1/5 apart. The sixth
  // species opens the next class, where the step is smaller.
  const float expected[] = {1.2f, 1.4f, 1.6f, 1.8f, 2.0f, 2.0833f};
  for (int32_t s = 1; s <= 6; ++s) EXPECT_NEAR(table[s].Weight, expected[s - 1], 1e-4) << s;
  EXPECT_EQ(table[5].Weight, 2.0f);  // the class limit itself
  EXPECT_EQ(fixture.state.pool.RowsAssigned, 100);
}

TEST(AssignSpecies, UniformFactorDrawsFiveValuesPerSpecies) {
  // "rnd", Dfluc 0, FlucStD 0: n = trunc((x0 - 1) f) + 1 with the first draw
  // as f; then the scale draw, an unused draw, the genus and the family.
  StageFixture fixture;
  UseGenerated(fixture, 10, 3, 2.0f, "rnd");
  // The replay starts from the seed as it stands after the set is made and before species are
  // assigned, so both streams begin at the same draw.
  RandomStream replay(fixture.state.random.Seed());
  ASSERT_TRUE(AssignSetSpecies(fixture.state.settings, fixture.state.random, fixture.state.console, fixture.state.pool,
                               fixture.recorder));
  const SpeciesTable& table = fixture.state.pool.table;
  int32_t maxGenus = 0;
  for (int32_t s = 1; s <= 10; ++s) {
    const float f = replay.Uniform();
    replay.Uniform();
    replay.Uniform();
    // Apart from rounding, 10 x (u x 0.1) is u itself, so nearly every species here gets genus 1,
    // and the family likewise. The grouping follows the rounding of the calculation under test and
    // should not be simplified.
    const float genus = std::trunc(10.0f * (replay.Uniform() * 0.1f)) + 1.0f;
    const float family = std::trunc(10.0f * (replay.Uniform() * 0.01f)) + 1.0f;
    EXPECT_EQ(table[s].SpeNo, static_cast<float>(s));
    // With a cap of 250, f = 0.5 gives trunc(124.5) + 1 = 125. The added 1 keeps a target from
    // falling to 0 on this scale.
    EXPECT_EQ(table[s].OrigInd, static_cast<float>(std::trunc(249.0 * static_cast<double>(f)) + 1.0)) << s;
    EXPECT_EQ(table[s].DensityBoundary, 250.0f);
    EXPECT_EQ(table[s].Genus, genus);
    EXPECT_EQ(table[s].Family, family);
    maxGenus = std::max(maxGenus, static_cast<int32_t>(genus));
  }
  EXPECT_EQ(fixture.state.random.Seed(), replay.Seed());
  EXPECT_EQ(fixture.state.pool.MaxGenus, maxGenus);
  // The total adds each target truncated to a whole number, not the truncated sum.
  EXPECT_EQ(fixture.state.pool.TotalIndividuals, [&] {
    int64_t total = 0;
    for (int32_t s = 1; s <= 10; ++s) total += static_cast<int64_t>(table[s].OrigInd);
    return total;
  }());
}

TEST(AssignSpecies, NormalFactorIsDrawnUntilItFitsTheCap) {
  StageFixture fixture;
  UseGenerated(fixture, 8, 3, 2.0f, "rnd");
  RunSettings& p = fixture.state.settings;
  p.Dfluc = 1.0f;  // always the logarithmic scale
  p.Flucmy = 0.6f;
  p.FlucStD = 0.5f;
  RandomStream replay(fixture.state.random.Seed());
  ASSERT_TRUE(AssignSetSpecies(fixture.state.settings, fixture.state.random, fixture.state.console, fixture.state.pool,
                               fixture.recorder));
  for (int32_t s = 1; s <= 8; ++s) {
    // The first uniform draw is used up even though the factor comes from normal draws, so the
    // stream keeps the same layout for both kinds of factor.
    replay.Uniform();
    const double u = replay.Uniform();
    replay.Uniform();
    double f = 0.0;
    do {
      // A factor such as -0.2 or 1.3 is thrown away and drawn again, and every rejected draw still
      // moves the stream on. The exception for u above 1 does not come into play, because a
      // uniform draw does not exceed 1.
      f = replay.Gauss() * 0.5 + 0.6;
    } while (!(f >= 0.0 && (f <= static_cast<double>(1.1f) || u > 1.0)));
    const float L = static_cast<float>(f * static_cast<double>(static_cast<float>(std::log(250.0))));
    // On the logarithmic scale the target is trunc(exp(f ln 250 - 1)) + 1. A factor of 1 gives 250
    // / e = 91.97 and so 92, and a factor of 0 gives 1. The casts to float on the way are part of
    // the expected result, which is compared exactly.
    const double n = std::trunc(static_cast<double>(static_cast<float>(std::exp(static_cast<double>(L - 1.0f))))) + 1.0;
    EXPECT_EQ(fixture.state.pool.table[s].OrigInd, static_cast<float>(n)) << s;
    // The genus and family draws are skipped here only to keep the replay in step for the next
    // species.
    replay.Uniform();
    replay.Uniform();
  }
  EXPECT_EQ(fixture.state.random.Seed(), replay.Seed());
}

// Each case changes one density-weight rule and looks at one row. The boundary holds the expected
// density from the rule, while OrigInd holds the target after fluctuation, so the two differ only
// where a fluctuation applies.
TEST(AssignSpecies, DensityWeightRules) {
  struct Case {
    const char* name;
    const char* dwd;
    float dfluc, dwdMean, dwdDeviation, maxIndividuals;
    int32_t row;
    float origInd, boundary;
  };
  // Three species in two classes weigh 2, 3 and 4.
  for (const Case& c : {
           // The linear rule gives 1000 - (3 - 1) x 2 = 996 for weight 3. Further down, a slope of
           // 0 leaves 1000, and 1000 / e = 367.88 becomes 368. The power rule gives 1200 / 4^1 =
           // 300 for weight 4. A deviation of 0 away from the mean must give 0 and not NaN.
           Case{"no fluctuation: the expectation itself", "linear", -1.0f, 2.0f, 0.0f, 1000.0f, 2, 996.0f, 996.0f},
           Case{"log scale, factor 1: d / e + 1", "linear", 1.0f, 0.0f, 0.0f, 1000.0f, 1, 368.0f, 1000.0f},
           Case{"normal at its mean", "normal", -1.0f, 3.0f, 1.0f, 1000.0f, 2, 1000.0f, 1000.0f},
           Case{"normal, one deviation off", "normal", -1.0f, 2.0f, 1.0f, 1000.0f, 2,
                1000.0f * static_cast<float>(std::exp(-0.5)), 1000.0f * static_cast<float>(std::exp(-0.5))},
           Case{"power", "power", -1.0f, 1.0f, 0.0f, 1200.0f, 3, 300.0f, 300.0f},
           Case{"logn with deviation 0 off its mean", "logn", -1.0f, 5.0f, 0.0f, 1000.0f, 1, 0.0f, 0.0f},
       }) {
    StageFixture fixture;
    UseGenerated(fixture, 3, 2, 2.193f, c.dwd);
    RunSettings& p = fixture.state.settings;
    p.Dfluc = c.dfluc;
    p.DWDmy = c.dwdMean;
    p.DWDStD = c.dwdDeviation;
    p.MaxIndividuals = c.maxIndividuals;
    // With no minimum, a low target such as the 0 of the last case is not replaced or cleared by
    // the minimum-density rule.
    p.minD = 0.0f;
    ASSERT_TRUE(AssignSetSpecies(fixture.state.settings, fixture.state.random, fixture.state.console,
                                 fixture.state.pool, fixture.recorder))
        << c.name;
    const SpeciesTable& table = fixture.state.pool.table;
    // The weights are checked in every case because the expected densities are worked out from 2,
    // 3 and 4.
    EXPECT_EQ(table[1].Weight, 2.0f);
    EXPECT_EQ(table[2].Weight, 3.0f);
    EXPECT_EQ(table[3].Weight, 4.0f);
    EXPECT_FLOAT_EQ(table[c.row].OrigInd, c.origInd) << c.name;
    EXPECT_FLOAT_EQ(table[c.row].DensityBoundary, c.boundary) << c.name;
  }
}

TEST(AssignSpecies, ANegativeExpectationOnTheLinearScaleIsKept) {
  StageFixture fixture;
  UseGenerated(fixture, 1, 1, 1.0f, "linear");
  RunSettings& p = fixture.state.settings;
  p.maxD = -1.0f;
  p.MaxIndividuals = 100.0f;
  p.DWDmy = 200.0f;  // d = 100 - (2 - 1) 200 = -100
  p.DWDStD = 1.0f;
  RandomStream replay(fixture.state.random.Seed());
  ASSERT_TRUE(AssignSetSpecies(fixture.state.settings, fixture.state.random, fixture.state.console, fixture.state.pool,
                               fixture.recorder));
  const double f = replay.Uniform();
  // The cap of the linear scale is -100, so the factor multiplies -100 - 1. Truncation goes
  // towards zero: f = 0.5 gives trunc(-50.5) + 1 = -49.
  EXPECT_EQ(fixture.state.pool.table[1].OrigInd, static_cast<float>(std::trunc(-101.0 * f) + 1.0));
  EXPECT_EQ(fixture.state.pool.table[1].DensityBoundary, -100.0f);
}

TEST(AssignSpecies, AnUnknownDensityWeightKeywordStopsTheSet) {
  StageFixture fixture;
  UseGenerated(fixture, 3, 2, 2.193f, "bogus");
  // The failure is reported through the return value and not by an exception, so a caller has to
  // test it before placing individuals.
  EXPECT_FALSE(AssignSetSpecies(fixture.state.settings, fixture.state.random, fixture.state.console, fixture.state.pool,
                                fixture.recorder));
  EXPECT_EQ(fixture.ConsoleText(), " Error with the DWD-function\n");
  EXPECT_EQ(fixture.FileText("Distribution"), "     1     2\n");  // the weight-class line came first
}

TEST(AssignSpecies, NoOccupiedWeightClassStopsBeforeTheLine) {
  StageFixture fixture;
  // The mean of 1.5 lies between classes 1 and 2. With a deviation of 0 neither class receives a
  // species, so there is nothing to assign and the weight-class line is not written.
  UseGenerated(fixture, 3, 2, 1.5f, "rnd");
  fixture.state.settings.SWDStD = 0.0f;
  EXPECT_FALSE(AssignSetSpecies(fixture.state.settings, fixture.state.random, fixture.state.console, fixture.state.pool,
                                fixture.recorder));
  EXPECT_EQ(fixture.FileText("Distribution"), "");
}

// A distribution read from a file, with weights, on a 10 x 10 grid.
void UseFileValues(StageFixture& fixture, std::initializer_list<std::pair<float, float>> values, float maxD) {
  fixture.OpenResultFiles();
  RunSettings& p = fixture.state.settings;
  testing::UseSmallSet(p);
  p.Source = SpeciesSource::modelFile;
  p.BodyWeight = YesNo::yes;
  p.Areal = 10;
  p.maxD = maxD;
  p.minD = 0.0f;  // one individual on the grid, once derived
  // Deriving turns densities into counts on the 100 cells, so a maxD of 0.5 becomes a
  // MaxIndividuals of 50. It must follow the settings it reads. A test that sets minD after this
  // call therefore gives a number of individuals, not a density.
  p = DeriveSettings(p, 0, true);
  p.Species = static_cast<int32_t>(values.size());
  int32_t i = 0;
  for (const auto& [abundance, weight] : values) {
    // The rank-order table counts from 1, like the species rows, so the index is raised before the
    // first entry is stored.
    ++i;
    fixture.state.pool.RankOrderTable[static_cast<size_t>(i)] = RankOrderEntry{abundance, weight};
  }
  fixture.MakeCheckedSet();
}

struct Row {
  float weight, origInd, boundary;
};

// Compares the rows from 1 onwards with exact equality. Rows beyond the given list are not looked
// at, so a test that expects an unused row has to list it as zeros.
void ExpectRows(const StageFixture& fixture, std::initializer_list<Row> rows) {
  int32_t s = 0;
  for (const Row& row : rows) {
    ++s;
    const SpeciesRow& actual = fixture.state.pool.table[s];
    EXPECT_EQ(actual.Weight, row.weight) << s;
    EXPECT_EQ(actual.OrigInd, row.origInd) << s;
    EXPECT_EQ(actual.DensityBoundary, row.boundary) << s;
  }
}

TEST(AssignSpecies, FileCountsAreScaledToTheMaximum) {
  StageFixture fixture;
  UseFileValues(fixture, {{100.0f, 1.5f}, {50.0f, 2.5f}, {2.0f, 3.5f}}, 0.5f);  // MaxIndividuals 50
  fixture.state.settings.minD = 1.0f;
  ASSERT_TRUE(AssignSetSpecies(fixture.state.settings, fixture.state.random, fixture.state.console, fixture.state.pool,
                               fixture.recorder));
  // The first abundance sets the scale: 50 / 100 = 0.5. The other counts follow it, 50 to 25 and 2
  // to 1. The last one equals minD and is kept, since only values below the minimum are replaced.
  EXPECT_EQ(fixture.state.pool.FileScale, 0.5f);
  ExpectRows(fixture, {{1.5f, 50.0f, 50.0f}, {2.5f, 25.0f, 25.0f}, {3.5f, 1.0f, 1.0f}});
  EXPECT_EQ(fixture.FileText("Distribution"), "     0\n");
}

TEST(AssignSpecies, RowsBelowTheMinimumDensity) {
  {
    // The last species takes over the row before it.
    StageFixture fixture;
    UseFileValues(fixture, {{100.0f, 1.5f}, {50.0f, 2.5f}, {2.0f, 3.5f}}, 0.5f);
    // The last count scales to 2 x 0.5 = 1, below this minimum, so its row becomes a copy of
    // weight, target and boundary from row 2.
    fixture.state.settings.minD = 2.0f;
    ASSERT_TRUE(AssignSetSpecies(fixture.state.settings, fixture.state.random, fixture.state.console,
                                 fixture.state.pool, fixture.recorder));
    ExpectRows(fixture, {{1.5f, 50.0f, 50.0f}, {2.5f, 25.0f, 25.0f}, {2.5f, 25.0f, 25.0f}});
  }
  {
    // Any other row keeps only its number, genus and family.
    StageFixture fixture;
    UseFileValues(fixture, {{100.0f, 1.5f}, {1.0f, 2.5f}, {50.0f, 3.5f}}, 0.5f);
    // The middle count scales to 0.5 and falls below the minimum, but it is not the last species,
    // so its weight and densities are cleared instead of copied.
    fixture.state.settings.minD = 2.0f;
    ASSERT_TRUE(AssignSetSpecies(fixture.state.settings, fixture.state.random, fixture.state.console,
                                 fixture.state.pool, fixture.recorder));
    ExpectRows(fixture, {{1.5f, 50.0f, 50.0f}, {0.0f, 0.0f, 0.0f}, {3.5f, 25.0f, 25.0f}});
    EXPECT_EQ(fixture.state.pool.table[2].SpeNo, 2.0f);
    EXPECT_GE(fixture.state.pool.table[2].Genus, 1.0f);
  }
  {
    // The only species has no row to take over and keeps its own.
    StageFixture fixture;
    UseFileValues(fixture, {{1.0f, 1.5f}}, 0.5f);
    // The single count is scaled up to the maximum, 50, and still lies below 100. Being both first
    // and last, it has no earlier row to copy.
    fixture.state.settings.minD = 100.0f;
    ASSERT_TRUE(AssignSetSpecies(fixture.state.settings, fixture.state.random, fixture.state.console,
                                 fixture.state.pool, fixture.recorder));
    ExpectRows(fixture, {{1.5f, 50.0f, 50.0f}});
  }
}

TEST(AssignSpecies, DroppedFileSpeciesUseNoRow) {
  StageFixture fixture;
  UseFileValues(fixture, {{100.0f, 1.5f}, {0.0f, 2.5f}, {50.0f, 3.5f}}, 0.0f);
  RandomStream replay(fixture.state.random.Seed());
  ASSERT_TRUE(AssignSetSpecies(fixture.state.settings, fixture.state.random, fixture.state.console, fixture.state.pool,
                               fixture.recorder));
  // The entry with abundance 0 is dropped and the next one moves up into row 2, so row numbers no
  // longer match positions in the file. With a maxD of 0 the counts stay unscaled.
  ExpectRows(fixture, {{1.5f, 100.0f, 100.0f}, {3.5f, 50.0f, 50.0f}, {0.0f, 0.0f, 0.0f}});
  EXPECT_EQ(fixture.state.pool.table[3].SpeNo, 0.0f);
  EXPECT_EQ(fixture.state.pool.RowsAssigned, 2);
  // The smallest target leaves out the dropped species. A 0 here would spoil the later division of
  // targets by MinTarget.
  EXPECT_EQ(fixture.state.pool.MinTarget, 50.0f);
  // Each of the three listed species uses three draws, dropped or not. Genus and family take two
  // more for each of the two rows filled, 13 in all.
  for (int draw = 0; draw < 3 * 3 + 2 * 2; ++draw) replay.Uniform();
  EXPECT_EQ(fixture.state.random.Seed(), replay.Seed());
}

TEST(AssignSpecies, ADroppedFirstSpeciesLeavesTheScaleToTheNextOne) {
  StageFixture fixture;
  UseFileValues(fixture, {{0.0f, 1.5f}, {100.0f, 2.5f}, {50.0f, 3.5f}}, 0.5f);  // MaxIndividuals 50
  fixture.state.settings.minD = 1.0f;
  // The scale has to come from the first species that is kept, 50 / 100 = 0.5. A leftover 7 would
  // show that it was not set anew for this set.
  fixture.state.pool.FileScale = 7.0f;  // left by an earlier set
  ASSERT_TRUE(AssignSetSpecies(fixture.state.settings, fixture.state.random, fixture.state.console, fixture.state.pool,
                               fixture.recorder));
  EXPECT_EQ(fixture.state.pool.FileScale, 0.5f);
  ExpectRows(fixture, {{2.5f, 50.0f, 50.0f}, {3.5f, 25.0f, 25.0f}, {0.0f, 0.0f, 0.0f}});
}

TEST(AssignSpecies, TargetsBeyond32BitsAreSummedWithoutOverflow) {
  StageFixture fixture;
  UseGenerated(fixture, 20, 3, 2.0f, "rnd");
  RunSettings& p = fixture.state.settings;
  p.maxD = 0.0f;
  p.MaxIndividuals = 4.096e9f;  // a 64 x 64 grid without a maximum density
  // A factor of 1 gives about 4.096e9 / e = 1.5e9 individuals. The deviation of 0.05 is enough to
  // carry some targets past the 32-bit limit: a factor of 1.05 gives about 4.6e9.
  p.Dfluc = 1.0f;
  p.Flucmy = 1.0f;
  p.FlucStD = 0.05f;
  ASSERT_TRUE(AssignSetSpecies(fixture.state.settings, fixture.state.random, fixture.state.console, fixture.state.pool,
                               fixture.recorder));
  int64_t total = 0;
  float smallest = p.MaxIndividuals;
  float largest = 0.0f;
  for (int32_t s = 1; s <= 20; ++s) {
    const float target = fixture.state.pool.table[s].OrigInd;
    total += static_cast<int64_t>(target);
    // Targets of 0 or less do not count towards the smallest, which starts from MaxIndividuals.
    if (target > 0.0f) smallest = std::min(smallest, target);
    largest = std::max(largest, target);
  }
  // Makes sure that at least one single target is beyond 32 bits. Without it the sums could agree
  // and the test would show nothing about large targets.
  EXPECT_GT(largest, 2147483647.0f);
  EXPECT_EQ(fixture.state.pool.TotalIndividuals, total);
  EXPECT_EQ(fixture.state.pool.MinTarget, smallest);
}

}  // namespace
}  // namespace varokin
