// The habitat grids: random midpoint displacement, superposition, the terms
// of a superposition and the settings converted at the start of a set.
#include <gtest/gtest.h>

#include <cmath>

#include "community/habitat_generation.h"
#include "io/text_field.h"
#include "support/stage_fixture.h"

namespace varokin {
namespace {

using testing::StageFixture;

// Checks habitat grids against values worked out by hand from the same random stream. UseHabitat
// writes the settings before making the set, so the set's arrays get the size the grid needs. A
// test then converts the settings with PrepareHabitatTerms, copies the seed into a second stream
// and lets GenerateHabitatGrid run on the fixture's own stream. Replaying the draws in the
// generator's order gives the expected cells, and equal seeds at the end show that both streams
// drew the same amount.
void UseHabitat(StageFixture& fixture, int32_t areal, const char* kind, float scale1, float scale2, float amplitude) {
  RunSettings& p = fixture.state.settings;
  p.Areal = areal;
  p.FracM = Padded(kind, kText7);
  p.Scale1 = scale1;
  p.Scale2 = scale2;
  p.AreaHet = amplitude;
  fixture.MakeSet();
}

TEST(HabitatGrid, MidpointGridOnThreeByThree) {
  struct Case {
    float dimension;  // D; the displacement shrinks by sqrt(2^(3 - D)) per pass
    float scale2;
    float secondScale;
  };
  // D = 2 shrinks the second pass by sqrt(2), from 1 to 0.707. D = 3 gives a factor of sqrt(2^0) =
  // 1, so the displacement stays at 2.
  for (const Case& c : {Case{2.0f, 1.0f, 1.0f / static_cast<float>(std::sqrt(2.0))}, Case{3.0f, 2.0f, 2.0f}}) {
    StageFixture fixture;
    UseHabitat(fixture, 3, "rmd", c.dimension, c.scale2, 1.0f);
    fixture.set->habitatTerms = PrepareHabitatTerms(fixture.state.settings);
    EXPECT_EQ(fixture.set->habitatTerms.midpointExponent, 3.0f - c.dimension);
    // The seed has to be copied before the grid is generated, because generating moves the
    // fixture's stream on.
    RandomStream replay(fixture.state.random.Seed());
    GenerateHabitatGrid(fixture.state.settings, fixture.state.random, fixture.set->habitat, fixture.set->habitatTerms);

    // First pass: only (2, 2), to g x Scale2. Second pass (L = 2): (1, 1),
    // (1, 2), (2, 1), (2, 2) in this order, each the mean of itself and its
    // three neighbours towards (3, 3) plus a new displacement.
    float v[4][4] = {};
    // The product is formed in double and narrowed once. The cells are compared exactly, so the
    // replay has to round at the same places as the generator.
    v[2][2] = static_cast<float>(replay.Gauss() * static_cast<double>(c.scale2));
    for (int i = 1; i <= 2; ++i) {
      for (int j = 1; j <= 2; ++j) {
        // The grid is updated in place, so a cell sees the new values of those before it and the
        // old values of those after it. (1, 1) still takes the first-pass value of (2, 2), which
        // is itself displaced last.
        const float corners = v[i + 1][j + 1] + v[i][j] + v[i + 1][j] + v[i][j + 1];
        v[i][j] = static_cast<float>(static_cast<double>(corners / 4.0f) +
                                     replay.Gauss() * static_cast<double>(c.secondScale));
      }
    }
    // An undisplaced cell keeps this level, 3 in the first case and 6 in the second. A
    // displacement v moves it by v times the level, so v = 0.5 gives 4.5 in the first case.
    const float level = 3.0f * c.scale2;
    for (int x = 1; x <= 3; ++x) {
      for (int y = 1; y <= 3; ++y) {
        EXPECT_EQ(fixture.set->habitat.at(x, y), level + level * v[x][y]) << x << "," << y;
      }
    }
    for (int k = 1; k <= 3; ++k) {  // the last row and column are never displaced
      EXPECT_EQ(fixture.set->habitat.at(3, k), level);
      EXPECT_EQ(fixture.set->habitat.at(k, 3), level);
    }
    EXPECT_EQ(fixture.state.random.Seed(), replay.Seed());
  }
}

TEST(HabitatGrid, SuperTerms) {
  struct Case {
    int32_t areal;
    float scale1;
    int32_t terms;
  };
  // The count is trunc(ln Areal / ln Scale1) + 1, so 100 and 1.5 give trunc(11.36) + 1 = 12. For
  // 1.1 the formula would give 49, which is held at 20. A Scale1 of 1 or less, or an Areal of 1 or
  // 0, gives a single term.
  for (const Case& c : {Case{100, 1.5f, 12}, Case{100, 2.0f, 7}, Case{100, 3.0f, 5}, Case{100, 1.1f, 20},
                        Case{100, 1.0f, 1}, Case{100, 0.5f, 1}, Case{1, 2.0f, 1}, Case{0, 3.0f, 1}}) {
    EXPECT_EQ(SuperTermsFor(c.areal, c.scale1), c.terms) << c.areal << " " << c.scale1;
  }
}

TEST(HabitatGrid, SuperpositionWithOneTerm) {
  StageFixture fixture;
  UseHabitat(fixture, 6, "super", 1.0f, 1.5f, 4.0f);
  fixture.set->habitatTerms = PrepareHabitatTerms(fixture.state.settings);
  EXPECT_EQ(fixture.set->habitatTerms.superTerms, 1);
  RandomStream replay(fixture.state.random.Seed());
  GenerateHabitatGrid(fixture.state.settings, fixture.state.random, fixture.set->habitat, fixture.set->habitatTerms);
  for (int32_t y = 1; y <= 6; ++y) {
    // Truncation leaves a whole phase from 0 to 3, shared by all x of the row. The row loop must
    // therefore be the outer one, or the draws would fall to the wrong cells.
    const float phase = std::trunc(replay.Uniform() * 3.14159f);  // one draw per row
    for (int32_t x = 1; x <= 6; ++x) {
      const float t = static_cast<float>(2 * x) * 3.14159f / 6.0f - phase;
      const double at = static_cast<double>(1.5f * t);
      const float v = static_cast<float>(std::sin(at)) + static_cast<float>(std::cos(at));
      // The absolute value keeps the habitat from going negative where sine plus cosine does.
      // Dividing by 1 is the damping of the first term, Scale1 to the power 0.
      EXPECT_EQ(fixture.set->habitat.at(x, y), std::fabs(0.0f + v * 4.0f / 1.0f)) << x << "," << y;
    }
  }
  EXPECT_EQ(fixture.state.random.Seed(), replay.Seed());
}

TEST(HabitatGrid, SuperpositionAddsDampedTerms) {
  StageFixture fixture;
  UseHabitat(fixture, 4, "super", 2.0f, 3.0f, 1.0f);
  fixture.set->habitatTerms = PrepareHabitatTerms(fixture.state.settings);
  EXPECT_EQ(fixture.set->habitatTerms.superTerms, 3);  // trunc(ln 4 / ln 2) + 1
  RandomStream replay(fixture.state.random.Seed());
  GenerateHabitatGrid(fixture.state.settings, fixture.state.random, fixture.set->habitat, fixture.set->habitatTerms);
  // Only the first row's phase is replayed, so (1, 1) is compared and the seeds are not.
  const float phase = std::trunc(replay.Uniform() * 3.14159f);
  const float t = 2.0f * 3.14159f / 4.0f - phase;  // x = 1
  float value = 0.0f;
  for (int n = 1; n <= 3; ++n) {
    // The frequencies are 3, 9 and 27 and the divisors 1, 2 and 4, so each further term is faster
    // and half as strong.
    const float a = static_cast<float>(std::pow(3.0, n));
    const float r = static_cast<float>(std::pow(2.0, n - 1));
    const double at = static_cast<double>(a * t);
    const float v = static_cast<float>(std::sin(at)) + static_cast<float>(std::cos(at));
    value = value + v * 1.0f / r;
  }
  EXPECT_EQ(fixture.set->habitat.at(1, 1), std::fabs(value));
}

TEST(HabitatGrid, WithoutAFractalKindNothingIsDrawn) {
  StageFixture fixture;
  UseHabitat(fixture, 4, "", 2.0f, 3.0f, 0.0f);
  const int32_t seed = fixture.state.random.Seed();
  fixture.set->habitatTerms = PrepareHabitatTerms(fixture.state.settings);
  GenerateHabitatGrid(fixture.state.settings, fixture.state.random, fixture.set->habitat, fixture.set->habitatTerms);
  EXPECT_EQ(fixture.state.random.Seed(), seed);
  // The converted values go into habitatTerms and the settings keep what was entered, so preparing
  // the terms again would start from the same numbers.
  EXPECT_EQ(fixture.state.settings.Scale1, 2.0f);
  for (int32_t x = 1; x <= 4; ++x) {
    for (int32_t y = 1; y <= 4; ++y) EXPECT_EQ(fixture.set->habitat.at(x, y), 0.0f);
  }
}

// DrawHabitatGrid has to use up exactly the draws of GenerateHabitatGrid without a grid to write
// to. A change to the order or number of draws in one needs the same change in the other, or later
// results would shift.
TEST(HabitatGrid, DrawingAloneAdvancesTheStreamAsGenerating) {
  struct Case {
    int32_t areal;  // 2^k + 1, or a side whose squares do not tile it
    const char* kind;
  };
  for (const Case& c :
       {Case{3, "rmd"}, Case{17, "rmd"}, Case{10, "rmd"}, Case{1, "rmd"}, Case{7, "super"}, Case{5, ""}}) {
    StageFixture fixture;
    UseHabitat(fixture, c.areal, c.kind, 2.3f, 1.3f, 5.0f);
    fixture.set->habitatTerms = PrepareHabitatTerms(fixture.state.settings);
    const RunSettings& p = fixture.state.settings;
    RandomStream drawn(fixture.state.random.Seed());
    GenerateHabitatGrid(p, fixture.state.random, fixture.set->habitat, fixture.set->habitatTerms);
    DrawHabitatGrid(p, drawn, fixture.set->habitatTerms);
    EXPECT_EQ(drawn.Seed(), fixture.state.random.Seed()) << c.kind << " " << c.areal;
  }
}

}  // namespace
}  // namespace varokin
