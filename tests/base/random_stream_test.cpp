// The random stream's values from known seeds.
#include "base/random_stream.h"

#include <gtest/gtest.h>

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
  EXPECT_EQ(stream.Gauss(), 0x1.cda9e270f522ep+1);  // 3.6067469646025279
  EXPECT_EQ(stream.Seed(), 475628535);
}

TEST(RandomStream, GaussDeviatesOfASeed) {
  RandomStream stream(12345);
  EXPECT_EQ(stream.Gauss(), 0x1.70c831371fabdp+0);   // 1.4405546912745841
  EXPECT_EQ(stream.Gauss(), -0x1.24c821b5cfddep+0);  // -1.1436787670971778
  EXPECT_EQ(stream.Gauss(), 0x1.53584d3ceb25cp+0);   // 1.3255661271788517
  EXPECT_EQ(stream.Seed(), -205612757);
}

TEST(RandomStream, SkipGaussAdvancesAsGaussDoes) {
  // Seed 0 makes a zero first draw, which Gauss draws again; -1 wraps.
  for (const int32_t seed : {0, 1, 12345, -1, 475628535}) {
    RandomStream drawn(seed);
    RandomStream skipped(seed);
    for (int i = 0; i < 1000; ++i) {
      drawn.Gauss();
      skipped.SkipGauss();
      ASSERT_EQ(skipped.Seed(), drawn.Seed()) << "seed " << seed << ", deviate " << i;
    }
  }
}

TEST(RandomStream, ClockSeedIsBelowOneBillion) {
  const int32_t seed = SeedFromClock();
  EXPECT_GE(seed, 0);
  EXPECT_LT(seed, 1000000000);
}

}  // namespace
}  // namespace varokin
