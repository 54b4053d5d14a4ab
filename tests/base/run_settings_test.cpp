// Derived values of a set: the grid of an "rmd" habitat, sample-size caps,
// the maximum number of individuals, the minimum density as a count and the
// weight-class bound.
#include "base/run_settings.h"

#include <gtest/gtest.h>

#include "io/text_field.h"

namespace varokin {
namespace {

// The side of an "rmd" grid becomes 2^p + 1, p the nearest integer to
// log2(Areal); without habitat FracM is blank first and nothing is rescaled.
TEST(RunSettings, FracMBlankedBeforeTheRmdGridIsRescaled) {
  const struct {
    int32_t areal;
    float areaHet;
    const char* fracM;
    int32_t side;
    const char* fracMAfter;
  } cases[] = {
      {100, 1.0f, "rmd", 129, "rmd    "},
      {90, 1.0f, "rmd", 65, "rmd    "},
      {91, 1.0f, "rmd", 129, "rmd    "},
      {65, 1.0f, "rmd", 65, "rmd    "},
      {100, 1.0f, "super", 100, "super  "},
      {100, 0.0f, "rmd", 100, "       "},
      // Not the nearest 2^k + 1 (9 and 3), but 2^k + 1 for the k nearest to log2 of the side.
      {12, 1.0f, "rmd", 17, "rmd    "},
      {3, 1.0f, "rmd", 5, "rmd    "},
  };
  for (const auto& c : cases) {
    RunSettings settings;
    settings.Areal = c.areal;
    settings.AreaHet = c.areaHet;
    settings.FracM = Padded(c.fracM, kText7);
    BlankFracMAndRescaleRmdGrid(settings);
    EXPECT_EQ(settings.Areal, c.side) << c.areal << " " << c.fracM;
    EXPECT_EQ(settings.FracM.text(), c.fracMAfter) << c.areal << " " << c.fracM;
  }
}

TEST(RunSettings, CapSampleSizesPerDesign) {
  const struct {
    const char* method;
    int32_t maxSa, minSa;
    int32_t cappedMax, cappedMin;
  } cases[] = {
      {"all", 7, 1, 100, 1}, {"lin", 50, 8, 10, 8},   {"ind", 50, 8, 4, 4},
      {"oct", 50, 1, 6, 1},  {"dep", 500, 1, 100, 1}, {"seq", 5, 5, 5, 5},
  };
  for (const auto& c : cases) {
    RunSettings settings;
    settings.SampA = 10;
    settings.Method = Padded(c.method, kText7);
    settings.maxSa = c.maxSa;
    settings.minSa = c.minSa;
    CapSampleSizes(settings);
    EXPECT_EQ(settings.maxSa, c.cappedMax) << c.method;
    EXPECT_EQ(settings.minSa, c.cappedMin) << c.method;
  }
  RunSettings one;
  one.SampA = 1;
  one.Method = Padded("oct", kText7);
  one.maxSa = 3;
  CapSampleSizes(one);
  EXPECT_EQ(one.maxSa, 1);  // 2 log2 1 = 0, raised to 1
}

TEST(RunSettings, MaximumIndividualsAndMinimumDensity) {
  RunSettings settings;
  settings.Areal = 10;
  settings.maxD = 0.0f;
  ComputeMaxIndividuals(settings, true);
  EXPECT_EQ(settings.MaxIndividuals, 100000000.0f);
  settings.maxD = 2.5f;
  ComputeMaxIndividuals(settings, true);
  EXPECT_EQ(settings.MaxIndividuals, 250.0f);

  settings.minD = 0.005f;
  ConvertMinDensity(settings);
  EXPECT_EQ(settings.minD, 1.0f);
  settings.minD = 0.5f;
  ConvertMinDensity(settings);
  EXPECT_EQ(settings.minD, 50.0f);
}

TEST(RunSettings, FileSourceReplacesTheGeneratedCommunityFields) {
  RunSettings settings;
  settings.Source = SpeciesSource::modelFile;
  settings.FileSpecies = 42;
  settings.Species = 7;
  settings.Class = 9;
  ReplaceFileSourceFields(settings);
  EXPECT_EQ(settings.Species, 42);
  EXPECT_EQ(settings.DWD.text(), "   none");
  EXPECT_EQ(settings.DWD, DensityWeightShape::other);
  EXPECT_EQ(settings.SWD.text(), "   none");
  EXPECT_EQ(settings.Class, 1);
  EXPECT_EQ(settings.Dfluc, 1.0f);
}

TEST(RunSettings, WeightClassBoundLiesJustBelowAPowerOfTwo) {
  EXPECT_LT(WeightClassBound(6), 64.0f);
  EXPECT_GT(WeightClassBound(6), 63.999f);
  EXPECT_EQ(WeightClassBound(0), 1.0f);
}

}  // namespace
}  // namespace varokin
