// The random stream's values from known seeds.
#include "base/random_stream.h"

#include <gtest/gtest.h>

#include <cmath>

namespace varokin {
namespace {

TEST(RandomStream, UniformFromKnownSeeds) {
  RandomStream zero(0);
  EXPECT_EQ(zero.Uniform(), 0.0f);
  EXPECT_EQ(zero.Seed(), 1);
  EXPECT_EQ(zero.Uniform(), 269.0f / 16777216.0f);
  EXPECT_EQ(zero.Seed(), 69070);

  // All bits set wraps to -69068 and the value comes from the unsigned seed.
  RandomStream minusOne(-1);
  const float u = minusOne.Uniform();
  EXPECT_EQ(minusOne.Seed(), -69068);
  EXPECT_EQ(u, static_cast<float>(4294898228u >> 8) / 16777216.0f);
}

TEST(RandomStream, UniformStaysBelowOne) {
  RandomStream stream(123456789);
  for (int i = 0; i < 100000; ++i) {
    const float u = stream.Uniform();
    ASSERT_GE(u, 0.0f);
    ASSERT_LT(u, 1.0f);
  }
}

TEST(RandomStream, GaussDiscardsAZeroFirstDraw) {
  // From seed 0 the first uniform value is exactly 0: it is drawn again, so
  // the deviate uses the second and third values of the stream.
  RandomStream stream(0);
  const double deviate = stream.Gauss();
  RandomStream check(1);
  const float u1 = check.Uniform();
  const float u2 = check.Uniform();
  const double expected = std::sqrt(-2.0 * std::log(static_cast<double>(u1))) *
                          static_cast<double>(static_cast<float>(std::cos(static_cast<double>(6.28318f * u2))));
  EXPECT_EQ(deviate, expected);
  EXPECT_EQ(stream.Seed(), check.Seed());
  EXPECT_TRUE(std::isfinite(deviate));
}

TEST(RandomStream, ClockSeedIsBelowOneBillion) {
  const int32_t seed = SeedFromClock();
  EXPECT_GE(seed, 0);
  EXPECT_LT(seed, 1000000000);
}

}  // namespace
}  // namespace varokin
