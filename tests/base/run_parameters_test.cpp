// The steps of reading a set: the grid of an "rmd" habitat, the fractal
// dimension's clamp and the weight-class bound.
#include "base/run_parameters.h"

#include <gtest/gtest.h>

#include "io/text_field.h"

namespace varokin {
namespace {

// The side of an "rmd" grid becomes 2^p + 1, p the nearest integer to
// log2(Areal); without habitat FracM is blank first and nothing is rescaled.
TEST(RunParameters, FracMBlankedBeforeTheRmdGridIsRescaled) {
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
    RunParameters parameters;
    parameters.Areal = c.areal;
    parameters.AreaHet = c.areaHet;
    parameters.FracM = Padded(c.fracM, kText7);
    BlankFracMAndRescaleRmdGrid(parameters);
    EXPECT_EQ(parameters.Areal, c.side) << c.areal << " " << c.fracM;
    EXPECT_EQ(parameters.FracM.text(), c.fracMAfter) << c.areal << " " << c.fracM;
  }
}

TEST(RunParameters, OnlyAnRmdGridsDimensionIsClamped) {
  const struct {
    const char* fracM;
    float scale1;
    float clamped;
  } cases[] = {{"rmd", 1.5f, 2.0f}, {"rmd", 2.5f, 2.5f}, {"rmd", 3.5f, 3.0f}, {"super", 3.5f, 3.5f}};
  for (const auto& c : cases) {
    RunParameters parameters;
    parameters.FracM = Padded(c.fracM, kText7);
    parameters.Scale1 = c.scale1;
    ClampFractalDimension(parameters);
    EXPECT_EQ(parameters.Scale1, c.clamped) << c.fracM << " " << c.scale1;
  }
}

TEST(RunParameters, WeightClassBoundLiesJustBelowAPowerOfTwo) {
  EXPECT_LT(WeightClassBound(6), 64.0f);
  EXPECT_GT(WeightClassBound(6), 63.999f);
  EXPECT_EQ(WeightClassBound(0), 1.0f);
}

}  // namespace
}  // namespace varokin
