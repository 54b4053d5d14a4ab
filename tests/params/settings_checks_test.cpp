// The checks of a set: the first failed column, what it allows and the
// batch file's message, from one table for both kinds of run.
#include "params/settings_checks.h"

#include <gtest/gtest.h>

#include <functional>

#include "io/text_field.h"
#include "support/stage_fixture.h"

namespace varokin {
namespace {

// Each case starts from a valid small set, breaks it with one change and compares all three parts
// of the reported problem exactly, so the blanks that pad the numbers in a message count too.
TEST(SettingsChecks, FirstFailedColumnWithItsMessages) {
  struct Case {
    std::function<void(RunSettings&)> change;
    const char* column;
    const char* allowed;
    const char* message;
  };
  // The bounds in brackets come from the set itself: with Areal 5, Aggreg may reach 5 * 5 = 25, so
  // 26 fails. Other values of Areal or maxSa in the small set would change these texts.
  const Case cases[] = {
      {[](RunSettings& p) { p.SampA = 0; }, "SampA", "is not within 1 to Areal (5)", " Error while reading area:   0"},
      {[](RunSettings& p) { p.minSa = 6; }, "minSa", "is not within 1 to maxSa (5)",
       " Error while reading min. sample size:   6"},
      {[](RunSettings& p) { p.Method = Padded("lni", kText7); }, "Method", "is not one of seq, dep, ind, oct, lin, all",
       " Error while reading method of sampling: lni"},
      {[](RunSettings& p) { p.Aggreg = 26.0f; }, "Aggreg", "is not within 0 to Areal^2 (25)",
       " Error while reading aggregation:   26.00"},
      {[](RunSettings& p) { p.Scale1 = 0.5f; }, "Scale1", "is not at least 1",
       " Error while reading the first fractal coefficient:    0.50"},
      // Two columns fail: the earlier one in the batch file's order is named.
      {[](RunSettings& p) {
         p.Succ = Padded("x", kText4);
         p.Birth = 2.0f;
       },
       "Birth", "is not within 0 to 1", " Error while reading the birth rate:    2.00"},
      {[](RunSettings& p) { p.Disp = 1.5f; }, "Disp", "is not within 0 to 1",
       " Error while reading dispersion parameter:    1.50"},
  };
  for (const Case& c : cases) {
    // A fresh set for each case keeps one case's change from reaching the next.
    RunSettings p;
    testing::UseSmallSet(p);
    p.SpecM = Padded("p", kText4);
    c.change(p);
    const auto problem = CheckSettings(p);
    // Stops the test here when no problem is found, since the lines below dereference the
    // optional.
    ASSERT_TRUE(problem.has_value()) << c.column;
    EXPECT_EQ(problem->column, c.column);
    EXPECT_EQ(problem->allowed, c.allowed);
    EXPECT_EQ(problem->message, c.message);
  }
}

TEST(SettingsChecks, TheBatchHalvesSplitAtTheStudyAndDispSDIsATableColumn) {
  RunSettings p;
  testing::UseSmallSet(p);
  p.SpecM = Padded("q", kText4);
  // The bad SpecM goes unnoticed here because its column belongs to the second half.
  EXPECT_FALSE(CheckColumnsUpToStudy(p).has_value());
  ASSERT_TRUE(CheckSpeciationAndDispersal(p).has_value());
  EXPECT_EQ(CheckSpeciationAndDispersal(p)->column, "SpecM");

  testing::UseSmallSet(p);
  p.SpecM = Padded("p", kText4);
  p.DispSD = 0.0f;
  // A DispSD of 0 passes this half, while the full check below refuses it.
  EXPECT_FALSE(CheckSpeciationAndDispersal(p).has_value());
  ASSERT_TRUE(CheckSettings(p).has_value());
  EXPECT_EQ(CheckSettings(p)->column, "DispSD");
}

TEST(SettingsChecks, PreparingASetClampsAnRmdDimensionOnceItsChecksPass) {
  RunSettings p;
  testing::UseSmallSet(p);
  p.FracM = Padded("rmd", kText7);
  p.AreaHet = 1.0f;
  p.Scale1 = 3.5f;
  p.SpecM = Padded("p", kText4);
  // 3.5 meets the lower bound of 1 tested above, so the checks alone let it through;
  // PrepareAndCheck then lowers it to 3 in the caller's own set.
  EXPECT_FALSE(CheckSettings(p).has_value());
  EXPECT_EQ(p.Scale1, 3.5f);  // the checks only read
  EXPECT_FALSE(PrepareAndCheck(p).has_value());
  EXPECT_EQ(p.Scale1, 3.0f);
}

}  // namespace
}  // namespace varokin
