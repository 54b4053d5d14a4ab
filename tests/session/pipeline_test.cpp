// What a set leaves for the next: the parameters a batch line that stops
// early keeps are the values the set ran with, derived and changed by its
// stages, while the set's settings keep what the stages returned.
#include "session/pipeline.h"

#include <gtest/gtest.h>

#include <cmath>

#include "io/text_field.h"
#include "support/stage_fixture.h"

namespace varokin {
namespace {

using testing::StageFixture;

TEST(Pipeline, TheSetLeavesTheValuesItRanWithForTheNextLine) {
  StageFixture fixture;
  fixture.OpenResultFiles();
  RunSettings small;
  testing::UseSmallSet(small);
  RunParameters& p = fixture.state.parameters;
  p = small;
  p.maxSa = 9;    // capped to the 5 units of "lin" on a side of 5
  p.minD = 0.5f;  // a density: 12.5 individuals on the grid
  p.Class = 0;    // adjusted to the 10 species: 10 classes around 5
  p.AreaHet = 1.0f;
  p.FracM = Padded("rmd", kText7);
  p.Scale1 = 2.25f;  // the dimension: the grid is drawn with H = 0.75
  p.Birth = 0.5f;
  p.mig = 0.1f;
  p.Disp = 1.0f;
  p.SpecRate = 0.01f;
  p.IndFac = 3.0f;
  p.SpecM = Padded("p", kText4);
  fixture.state.settings = DeriveSettings(p, 1, true);
  RunPipeline(fixture.state, fixture.recorder);

  const RunSettings& ran = fixture.state.settings;
  EXPECT_EQ(ran.Class, 10);
  EXPECT_EQ(ran.SWDmy, 5.0f);
  EXPECT_EQ(ran.SWDStD, std::sqrt(5.0f));
  EXPECT_GT(ran.Species, 10) << fixture.ConsoleText();  // speciation appended rows
  EXPECT_EQ(ran.Scale1, 2.25f);

  const RunParameters& left = fixture.state.parameters;
  EXPECT_EQ(left.maxSa, 5);
  EXPECT_EQ(left.minD, 12.5f);
  EXPECT_EQ(left.Class, ran.Class);
  EXPECT_EQ(left.SWDmy, ran.SWDmy);
  EXPECT_EQ(left.SWDStD, ran.SWDStD);
  EXPECT_EQ(left.Species, ran.Species);
  EXPECT_EQ(left.Scale1, 0.75f);
}

}  // namespace
}  // namespace varokin
