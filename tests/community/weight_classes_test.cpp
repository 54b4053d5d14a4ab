// Species per weight class: the adjustment of Class, the species-weight
// distributions, the shift to the first occupied class and the line.
#include "community/weight_classes.h"

#include <gtest/gtest.h>

#include <cmath>

#include "io/text_field.h"
#include "results/weight_class_line.h"
#include "support/stage_fixture.h"

namespace varokin {
namespace {

using testing::StageFixture;

// Sets the five settings that FillWeightClasses is tested on here; the others keep the fixture's
// values. The name is padded because SWD holds fixed-width text.
void UseClasses(RunSettings& p, int32_t species, int32_t classes, const char* swd, float mean, float deviation) {
  p.Species = species;
  p.Class = classes;
  p.SWD = Padded(swd, kText7);
  p.SWDmy = mean;
  p.SWDStD = deviation;
}

TEST(WeightClasses, NormalExampleShiftsToTheFirstOccupiedClass) {
  StageFixture fixture;
  fixture.OpenResultFiles();
  UseClasses(fixture.state.settings, 100, 10, "normal", 5.0f, 1.0f);
  ASSERT_TRUE(FillWeightClasses(fixture.state.settings, fixture.state.console, fixture.state.pool.WeightClassTable));
  const auto& table = fixture.state.pool.WeightClassTable;
  // Before the shift classes 1 and 2 held 0.013 and 0.443 species.
  EXPECT_NEAR(table[1], 5.399, 0.001);
  EXPECT_NEAR(table[3], 39.894, 0.001);
  EXPECT_NEAR(table[8], 0.0001, 0.0001);
  EXPECT_EQ(table[9], 0.0f);
  EXPECT_EQ(WeightClassLine(ExpectedSpeciesPerClass(fixture.state.settings, table)),
            "     5    24    40    24     5     0     0     0     0     0");
}

TEST(WeightClasses, ClassAdjustedToTheNumberOfSpecies) {
  struct Case {
    int32_t species, classes;
    float mean;
    float newMean;
    int32_t newClasses;
  };
  for (const Case& c : {
           Case{30, 0, 3.0f, 15.0f, 30},                    // Class 0: half the species
           Case{31, 0, 3.0f, 15.5f, 31},                    // a real division
           Case{40, 60, 20.0f, 20.0f * 40.0f / 60.0f, 40},  // Class above Species
           Case{1, 0, 3.0f, 1.0f, 1},                       // at least 1
           Case{200, 0, 3.0f, 50.0f, 50},                   // at most 50
       }) {
    RunSettings p;
    UseClasses(p, c.species, c.classes, "normal", c.mean, 1.0f);
    const WeightClassShape classes = AdjustedWeightClasses(p);
    EXPECT_FLOAT_EQ(classes.SWDmy, c.newMean) << c.species;
    EXPECT_FLOAT_EQ(classes.SWDStD, std::sqrt(c.newMean)) << c.species;
    EXPECT_EQ(classes.Class, c.newClasses) << c.species;
  }
  RunSettings within;  // 1 .. Species classes: as the set gives them
  UseClasses(within, 40, 10, "normal", 3.0f, 1.5f);
  const WeightClassShape kept = AdjustedWeightClasses(within);
  EXPECT_EQ(kept.Class, 10);
  EXPECT_EQ(kept.SWDmy, 3.0f);
  EXPECT_EQ(kept.SWDStD, 1.5f);
}

TEST(WeightClasses, LognormalWeighsByClass) {
  StageFixture fixture;
  UseClasses(fixture.state.settings, 10, 3, "logn", 0.0f, 1.0f);
  ASSERT_TRUE(FillWeightClasses(fixture.state.settings, fixture.state.console, fixture.state.pool.WeightClassTable));
  // exp(-(ln q)^2 / 2) / q, normalised to 10 species.
  double raw[4] = {0.0, 1.0, std::exp(-std::pow(std::log(2.0), 2) / 2) / 2,
                   std::exp(-std::pow(std::log(3.0), 2) / 2) / 3};
  const double sum = raw[1] + raw[2] + raw[3];
  for (int q = 1; q <= 3; ++q) EXPECT_NEAR(fixture.state.pool.WeightClassTable[q], 10 * raw[q] / sum, 1e-5) << q;
}

TEST(WeightClasses, NoOccupiedClassIsAnError) {
  StageFixture fixture;
  // A deviation of 0 puts all weight on a mean that is no class.
  UseClasses(fixture.state.settings, 10, 3, "normal", 2.5f, 0.0f);
  EXPECT_FALSE(FillWeightClasses(fixture.state.settings, fixture.state.console, fixture.state.pool.WeightClassTable));
  EXPECT_EQ(fixture.ConsoleText(), " Error while assigning the weight-classes\n");
}

TEST(WeightClasses, ADeviationOf0PutsAllSpeciesIntoTheMeanClass) {
  StageFixture fixture;
  UseClasses(fixture.state.settings, 10, 3, "normal", 2.0f, 0.0f);
  ASSERT_TRUE(FillWeightClasses(fixture.state.settings, fixture.state.console, fixture.state.pool.WeightClassTable));
  EXPECT_EQ(fixture.state.pool.WeightClassTable[1], 10.0f);  // class 2 shifted to 1
  EXPECT_EQ(fixture.state.pool.WeightClassTable[2], 0.0f);
}

// Class q holds the weights above 2^(q-1) up to 2^q; the first class starts
// at the lightest weights.
TEST(WeightClasses, ClassOfAWeight) {
  const struct {
    float weight;
    int32_t q;
  } cases[] = {{0.5f, 1}, {1.2f, 1}, {2.0f, 1}, {2.0833f, 2}, {4.0f, 2}, {4.0001f, 3}, {1.0e30f, 50}};
  for (const auto& c : cases) EXPECT_EQ(WeightClassOf(c.weight), c.q) << c.weight;
}

}  // namespace
}  // namespace varokin
