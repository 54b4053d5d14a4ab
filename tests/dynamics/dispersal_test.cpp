// The dispersal kernel: partners are other cells on the grid; the uniform
// and the Gaussian kernel; the bound of the source search.
#include "dynamics/dispersal.h"

#include <gtest/gtest.h>

#include <set>

#include "dynamics/dynamics_fixture.h"

namespace varokin {
namespace {

using testing::DynamicsFixture;

// The 2000 rounds cycle through the nine origins of a 3 x 3 grid. Nine is odd, so an origin met on
// an even round comes back on an odd one, and both searches start from every cell.
TEST(Dispersal, PartnersAreOtherCellsOnTheGrid) {
  for (const float Disp : {1.0f, 0.5f}) {
    DynamicsFixture fixture(3, 1);
    fixture.state.settings.Disp = Disp;
    std::set<std::pair<int32_t, int32_t>> seen;
    for (int i = 0; i < 2000; ++i) {
      const Cell from{i % 3 + 1, (i / 3) % 3 + 1};
      // A fresh count for each round, so attempts of earlier rounds do not use up the bound of the
      // source search, whose result is dereferenced unchecked below.
      int64_t trials = 0;
      const Cell to = i % 2 == 0 ? ChooseDestination(fixture.state.settings, fixture.state.random, from.x, from.y)
                                 : *ChooseSource(fixture.state.settings, fixture.state.random, from.x, from.y, trials);
      ASSERT_TRUE(to.x >= 1 && to.x <= 3 && to.y >= 1 && to.y <= 3) << Disp;
      ASSERT_FALSE(to.x == from.x && to.y == from.y);
      seen.insert({to.x, to.y});
    }
    EXPECT_EQ(seen.size(), 9u) << Disp;  // far and near cells alike
  }
}

// Both passes start from the same seed, so equal cell sequences show that 0.01 and 0.99 lead to
// the same choices from the same draws.
TEST(Dispersal, AnyLimitationBelowOneIsTheSameKernel) {
  std::vector<std::pair<int32_t, int32_t>> cells[2];
  const float values[2] = {0.01f, 0.99f};
  for (int k = 0; k < 2; ++k) {
    DynamicsFixture fixture(5, 1);
    fixture.state.settings.Disp = values[k];
    fixture.state.random.SetSeed(99);
    for (int i = 0; i < 50; ++i) {
      const Cell to = ChooseDestination(fixture.state.settings, fixture.state.random, 2, 4);
      cells[k].push_back({to.x, to.y});
    }
  }
  EXPECT_EQ(cells[0], cells[1]);
}

TEST(Dispersal, UniformKernelDrawsXThenY) {
  DynamicsFixture fixture(4, 1);
  fixture.state.settings.Disp = 1.0f;
  fixture.state.random.SetSeed(testing::SeedBeforeUniform(0.5f));
  // x = trunc(4 x 0.5) + 1 = 3; y from the next draw.
  RandomStream copy = fixture.state.random;
  // Skips the draw that x takes. The copy has to be made before UniformCell advances the original
  // stream.
  copy.Uniform();
  const auto y = static_cast<int32_t>(4.0f * copy.Uniform()) + 1;
  const Cell cell = UniformCell(fixture.state.settings.Areal, fixture.state.random);
  EXPECT_EQ(cell.x, 3);
  EXPECT_EQ(cell.y, y);
}

TEST(Dispersal, SourceSearchOfTheGaussianKernelIsBounded) {
  DynamicsFixture fixture(2, 1);
  fixture.state.settings.Disp = 0.5f;
  int64_t trials = 400;  // 100 x Areal x Areal attempts made already
  EXPECT_FALSE(ChooseSource(fixture.state.settings, fixture.state.random, 1, 1, trials).has_value());
  // The count is passed in and out: at 400 the search returns nothing, from 0 it finds a source
  // and adds its own attempts.
  trials = 0;
  EXPECT_TRUE(ChooseSource(fixture.state.settings, fixture.state.random, 1, 1, trials).has_value());
  EXPECT_GE(trials, 1);
}

}  // namespace
}  // namespace varokin
