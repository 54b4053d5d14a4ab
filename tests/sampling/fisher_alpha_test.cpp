// Fisher's alpha against an independent root of S = alpha ln(1 + N / alpha).
#include "sampling/fisher_alpha.h"

#include <gtest/gtest.h>

#include <cmath>

namespace varokin {
namespace {

// Bisection in double precision on g(a) = a ln(1 + N / a) - S, increasing in a.
double IndependentRoot(double S, double N) {
  double low = 1e-9, high = 1e7;
  for (int i = 0; i < 200; ++i) {
    const double mid = 0.5 * (low + high);
    (mid * std::log(1.0 + N / mid) > S ? high : low) = mid;
  }
  return 0.5 * (low + high);
}

TEST(FisherAlpha, MatchesTheRootWithinTheGrid) {
  const struct {
    int S;
    float N;
  } cases[] = {{10, 100.0f}, {50, 1000.0f}, {3, 10.0f}, {200, 10000.0f}, {30, 31.0f}};
  for (const auto& c : cases) {
    const double root = IndependentRoot(c.S, c.N);
    EXPECT_NEAR(FisherAlpha(c.S, c.N), root, 0.011) << c.S << " " << c.N;
    EXPECT_NEAR(SampleUnitAlpha(static_cast<float>(c.S), c.N), root, 0.011) << c.S << " " << c.N;
  }
}

TEST(FisherAlpha, EndsWhereSinglePrecisionStopsGrowing) {
  // The root lies near 5e5, where steps of 0.01 no longer change x in float.
  const float alpha = FisherAlpha(1000, 1001.0f);
  EXPECT_TRUE(std::isfinite(alpha));
  EXPECT_GT(alpha, 1.0e5f);
}

TEST(FisherAlpha, MarkerAndZeroCases) {
  EXPECT_EQ(FisherAlpha(5, 5.0f), 1000.0f);
  EXPECT_EQ(FisherAlpha(1, 1.0f), 1000.0f);
  EXPECT_EQ(SampleUnitAlpha(5.0f, 5.0f), 1000.0f);
  EXPECT_EQ(SampleUnitAlpha(0.0f, 0.0f), 0.0f);
  // Three individuals of one species: f(1) = ln 4 > 1, so alpha stays 0.
  EXPECT_EQ(SampleUnitAlpha(1.0f, 3.0f), 0.0f);
}

}  // namespace
}  // namespace varokin
