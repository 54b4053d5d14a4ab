// The settings a set runs with, derived from its checked parameters:
// sample-size caps, the maximum number of individuals, the minimum density
// as a count and a file source's columns.
#include "base/run_settings.h"

#include <gtest/gtest.h>

#include "io/text_field.h"

namespace varokin {
namespace {

// A design sets its own ceiling on maxSa, and a minSa above the resulting maximum comes down to
// it: "ind" turns 50 and 8 into 4 and 4, while "lin" cuts 50 to 10 and keeps its 8. "all" replaces
// the requested 7 by the 10 x 10 = 100 cells. For "oct" with SampA 10, 2 log2 10 = 6.64 gives 6.
TEST(RunSettings, SampleSizesCappedPerDesign) {
  const struct {
    const char* method;
    int32_t sampA, maxSa, minSa;
    int32_t cappedMax, cappedMin;
  } cases[] = {
      {"all", 10, 7, 1, 100, 1},   {"lin", 10, 50, 8, 10, 8}, {"ind", 10, 50, 8, 4, 4}, {"oct", 10, 50, 1, 6, 1},
      {"dep", 10, 500, 1, 100, 1}, {"seq", 10, 5, 5, 5, 5},   {"oct", 1, 3, 1, 1, 1},  // 2 log2 1 = 0, raised to 1
  };
  for (const auto& c : cases) {
    RunParameters parameters;
    parameters.Areal = 10;
    parameters.SampA = c.sampA;
    parameters.Method = Padded(c.method, kText7);
    parameters.maxSa = c.maxSa;
    parameters.minSa = c.minSa;
    const RunSettings settings = DeriveSettings(parameters, 1, true);
    EXPECT_EQ(settings.maxSa, c.cappedMax) << c.method << " " << c.sampA;
    EXPECT_EQ(settings.minSa, c.cappedMin) << c.method << " " << c.sampA;
  }
}

// Densities become counts over Areal x Areal cells: 2.5 x 100 = 250 and 0.5 x 100 = 50. A maxD of
// 0 means a limit of 100000000 on this grid, not an empty one. The minimum count is at least 1
// even where atLeastOne is false.
TEST(RunSettings, MaximumIndividualsAndMinimumDensityCount) {
  const struct {
    int32_t areal;
    float maxD, minD;
    bool atLeastOne;
    float maxIndividuals, minCount;
  } cases[] = {
      {10, 0.0f, 0.005f, true, 100000000.0f, 1.0f},  // 0.005 below one individual in 100 cells
      {10, 2.5f, 0.5f, true, 250.0f, 50.0f},
      {0, 0.0f, 0.0f, true, 1.0f, 1.0f},  // no cell: raised to one individual where a set needs one
      {0, 0.0f, 0.0f, false, 0.0f, 1.0f},
  };
  for (const auto& c : cases) {
    RunParameters parameters;
    parameters.Areal = c.areal;
    parameters.maxD = c.maxD;
    parameters.minD = c.minD;
    const RunSettings settings = DeriveSettings(parameters, 1, c.atLeastOne);
    EXPECT_EQ(settings.MaxIndividuals, c.maxIndividuals) << c.maxD << " " << c.atLeastOne;
    // The separate function has to give the same limit as the derived field, or two callers would
    // work with different maxima for one set.
    EXPECT_EQ(MaxIndividualsOf(parameters, c.atLeastOne), c.maxIndividuals) << c.maxD << " " << c.atLeastOne;
    EXPECT_EQ(settings.minD, c.minCount) << c.minD;
  }
}

// The generated-community values 7, 9 and "power" are set on purpose, so that the test fails if
// one leaks through. "   none" is padded on the left to seven characters.
TEST(RunSettings, FileSourceReplacesTheGeneratedCommunityColumns) {
  RunParameters parameters;
  parameters.Source = SpeciesSource::modelFile;
  parameters.FileSpecies = 42;
  parameters.Species = 7;
  parameters.Class = 9;
  parameters.DWD = Padded("power", kText7);
  const RunSettings settings = DeriveSettings(parameters, 3, true);
  EXPECT_EQ(settings.Species, 42);
  EXPECT_EQ(settings.DWD.text(), "   none");
  EXPECT_EQ(settings.DWD, DensityWeightShape::other);
  EXPECT_EQ(settings.SWD.text(), "   none");
  EXPECT_EQ(settings.Class, 1);
  EXPECT_EQ(settings.Dfluc, 1.0f);
  EXPECT_EQ(settings.SWDmy, 1.0f);
  EXPECT_EQ(settings.ModelNo, 3);

  // Only the source changes here: the parameters must still hold their own 7, 9 and "power" after
  // the first derivation.
  parameters.Source = SpeciesSource::generated;
  const RunSettings generated = DeriveSettings(parameters, 3, true);
  EXPECT_EQ(generated.Species, 7);
  EXPECT_EQ(generated.Class, 9);
  EXPECT_EQ(generated.DWD, DensityWeightShape::power);
}

}  // namespace
}  // namespace varokin
