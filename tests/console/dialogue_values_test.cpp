// Values the dialogue completes itself: the "rmd" grid side, the fractal
// dimension, the density-weight bound of the weight classes, the largest
// number of individuals and the minimum density as a count.
#include <gtest/gtest.h>

#include "io/field_format.h"
#include "support/dialogue_run.h"

namespace varokin {
namespace {

using testing::BaseSet;
using testing::Count;
using testing::RunDialogue;
using testing::With;

TEST(DialogueValues, RmdGridTakesTheNextPowerOfTwoPlusOne) {
  struct Case {
    const char* areal;
    const char* areaHet;
    const char* fracM;
    int32_t side;
    const char* rescaled;  // the printed line, or nullptr
  };
  for (const Case& c : std::initializer_list<Case>{
           {"100", "1", "rmd", 129, "Gridsize rescaled to   129 x  129\n"},
           {"64", "1", "rmd", 65, "Gridsize rescaled to    65 x   65\n"},
           {"65", "1", "rmd", 129, "Gridsize rescaled to   129 x  129\n"},
           {"128", "1", "rmd", 129, "Gridsize rescaled to   129 x  129\n"},
           {"129", "1", "rmd", 257, "Gridsize rescaled to   257 x  257\n"},
           {"2", "1", "rmd", 3, "Gridsize rescaled to     3 x    3\n"},
           {"10", "1", "rmd", 17, "Gridsize rescaled to    17 x   17\n"},
           {"100", "0", "rmd", 100, nullptr},
           {"100", "1", "super", 100, nullptr},
           {"100", "1", "xyz", 100, nullptr},
       }) {
    const auto outcome = RunDialogue(With(
        BaseSet(), {{"Areal", c.areal}, {"SampA", "2"}, {"AreaHet", c.areaHet}, {"FracM", c.fracM}, {"Scale1", "2"}}));
    EXPECT_FALSE(outcome.inputEnded) << c.areal << c.fracM;
    EXPECT_EQ(outcome.settings.Areal, c.side) << c.areal << c.fracM;
    EXPECT_EQ(Count(outcome.console, "Gridsize rescaled to"), c.rescaled ? 1u : 0u) << c.areal << c.fracM;
    if (c.rescaled) {
      EXPECT_EQ(Count(outcome.console, c.rescaled), 1u) << c.areal;
    }
    // The minimum-density question shows the cells of the final grid.
    const std::string cells = std::to_string(int64_t{c.side} * c.side);
    EXPECT_EQ(Count(outcome.console, " " + cells + " cells)\n"), 1u) << c.areal << c.fracM;
  }
  // Beyond 2^30 the next power of two does not fit: the largest side does.
  const auto huge =
      RunDialogue(With(BaseSet(), {{"Areal", "1073741825"}, {"SampA", "2"}, {"AreaHet", "1"}, {"Scale1", "2"}}));
  EXPECT_EQ(huge.settings.Areal, 2147483647);
  EXPECT_EQ(Count(huge.console, "Gridsize rescaled to ***** x*****\n"), 1u);
  EXPECT_EQ(Count(huge.console, "min = 1 ind / ****** cells)\n"), 1u);
  EXPECT_EQ(RunDialogue(With(BaseSet(), {{"Areal", "100"}, {"AreaHet", "0"}})).settings.FracM.text(), "       ");
  // A slash keeps the value the program starts with.
  const auto kept = RunDialogue(With(BaseSet(), {{"AreaHet", "1"}, {"FracM", "/"}, {"Scale1", "2"}}));
  EXPECT_EQ(kept.settings.FracM, FractalMethod::rmd);
  EXPECT_EQ(kept.settings.FracM.text(), "rmd    ");
}

TEST(DialogueValues, FirstFractalCoefficient) {
  struct Case {
    const char* fracM;
    const char* answers;
    float scale1;
    size_t prompts;
  };
  for (const Case& c : std::initializer_list<Case>{
           {"rmd", "1.5", 2.0f, 1},
           {"rmd", "3.5", 3.0f, 1},
           {"rmd", "2.3", 2.3f, 1},
           {"rmd", "/", 2.0f, 1},
           {"super", "0.5\n1", 1.0f, 2},
           {"super", "abc\n4", 4.0f, 2},
           {"xyz", "0.5", 0.5f, 1},
       }) {
    const auto outcome =
        RunDialogue(With(BaseSet(), {{"AreaHet", "1"}, {"FracM", c.fracM}, {"Scale1", c.answers}, {"Scale2", "0\n3"}}));
    EXPECT_EQ(outcome.settings.Scale1, c.scale1) << c.fracM << c.answers;
    EXPECT_EQ(outcome.settings.Scale2, 3.0f) << c.fracM << c.answers;
    EXPECT_EQ(Count(outcome.console, " Enter 1 for no fractality\n"), c.prompts) << c.fracM << c.answers;
    EXPECT_EQ(Count(outcome.console, " Fractal grid? Give the second fractal coefficient (must be >0)\n"), 2u);
  }
}

// The density-weight values are checked against the weight classes once
// their number is known; the answers asked again then follow the class
// answer, so they are scripted with it.
TEST(DialogueValues, DensityWeightValuesAreBoundedByTheWeightClasses) {
  const std::string hint = " Value too large for the number of weight classes, at most";
  struct Case {
    const char* dwd;
    const char* value;
    const char* deviation;
    const char* classThenAskedAgain;
    float keptValue;
    float keptDeviation;
    size_t hints;
  };
  for (const Case& c : std::initializer_list<Case>{
           {"normal", "10", "1", "6", 10.0f, 1.0f, 0},
           {"normal", "0.5\n10", "1", "6", 10.0f, 1.0f, 0},  // below 1: asked again at once
           {"normal", "10", "1", "3\n9\n5", 5.0f, 1.0f, 1},  // 3 classes: at most 7.99995
           {"logn", "1.5", "70", "6\n2", 1.5f, 2.0f, 1},
           {"logn", "70", "70", "6\n3\n4", 3.0f, 4.0f, 2},
           {"normal", "1.5", "0", "1", 1.5f, 0.0f, 0},  // 1 class: at most 1.99999
           {"power", "100", "0", "6\n64\n63.9", 63.9f, 0.0f, 1},
           {"linear", "2", "0", "1\n1", 1.0f, 0.0f, 1},
       }) {
    const auto outcome = RunDialogue(With(
        BaseSet(), {{"DWD", c.dwd}, {"DWDmy", c.value}, {"DWDStD", c.deviation}, {"Class", c.classThenAskedAgain}}));
    const std::string label = std::string(c.dwd) + " " + c.value + " " + c.classThenAskedAgain;
    EXPECT_FALSE(outcome.inputEnded) << label;
    EXPECT_EQ(outcome.settings.DWDmy, c.keptValue) << label;
    EXPECT_EQ(outcome.settings.DWDStD, c.keptDeviation) << label;
    EXPECT_EQ(Count(outcome.console, hint), c.hints) << label;
    EXPECT_EQ(outcome.settings.SWDmy, 3.0f) << label;
  }
  const auto bound = RunDialogue(With(BaseSet(), {{"DWD", "power"}, {"DWDmy", "100"}, {"Class", "6\n1"}}));
  EXPECT_EQ(
      Count(bound.console, hint + FreeReal(WeightClassBound(6)) + "\n Value of exponent of power DWD-distribution\n"),
      1u);
}

TEST(DialogueValues, LargestNumberOfIndividualsAndMinimumCount) {
  struct Case {
    const char* maxD;
    const char* minD;
    float maxIndividuals;
    float minCount;
    size_t minPrompts;
  };
  for (const Case& c : std::initializer_list<Case>{
           {"10", "0", 4000.0f, 1.0f, 1},
           {"10", "20\n5", 4000.0f, 2000.0f, 2},   // above maxD: asked again
           {"0", "20", 400000000.0f, 8000.0f, 1},  // no maximum: no check
           {"-5", "20", 400000000.0f, 8000.0f, 1},
           {"10", "0.001", 4000.0f, 1.0f, 1},  // below one individual in the grid
           {"10", "-3", 4000.0f, 1.0f, 1},
           {"1e-30", "0", 1e-30f * 20.0f * 20.0f, 1.0f, 1},
       }) {
    const auto outcome = RunDialogue(With(BaseSet(), {{"Areal", "20"}, {"maxD", c.maxD}, {"minD", c.minD}}));
    EXPECT_EQ(outcome.settings.MaxIndividuals, c.maxIndividuals) << c.maxD << " " << c.minD;
    EXPECT_EQ(outcome.settings.minD, c.minCount) << c.maxD << " " << c.minD;
    EXPECT_EQ(Count(outcome.console, "Min. density? (enter 0 to set min = 1 ind /    400 cells)\n"), c.minPrompts);
  }
}

}  // namespace
}  // namespace varokin
