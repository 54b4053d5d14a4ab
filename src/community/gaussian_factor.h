// The Gaussian factor exp(-(x - m)^2 / (2 sd^2)) of the species-weight and
// density-weight distributions, in single precision.
#pragma once

#include <cmath>

namespace varokin {

// With a deviation of 0 (a denominator 2 sd sd of 0) the factor is its limit:
// 1 where x equals m, 0 elsewhere.
inline float GaussianFactor(float x, float mean, float sd) {
  const float denominator = 2.0f * sd * sd;
  if (denominator == 0.0f) return x == mean ? 1.0f : 0.0f;
  const float deviation = x - mean;
  return static_cast<float>(std::exp(static_cast<double>(-(deviation * deviation) / denominator)));
}

// sqrt(6.28318), the normalising constant of the distributions.
inline float RootOfTwoPi() { return static_cast<float>(std::sqrt(static_cast<double>(6.28318f))); }

}  // namespace varokin
