/*
 * Computes how many individuals a species gets in two steps: an expected number from its weight,
 * then a whole count from that number and a fluctuation factor. The first may be zero or negative,
 * and the second corrects this only where it takes a logarithm.
 */
#include "community/density_weight.h"

#include <cmath>

#include "base/single_precision.h"
#include "community/gaussian_factor.h"

namespace varokin {

namespace {

constexpr float kSmallestExpected = 1.0e-7f;  // floor of "normal" and "logn" before the logarithm

}  // namespace

std::optional<float> ExpectedNumber(const RunSettings& p, float w) {
  const float x0 = p.MaxIndividuals;
  switch (p.DWD.value()) {
    case DensityWeightShape::linear:
      return x0 - (w - 1.0f) * p.DWDmy;
    case DensityWeightShape::normal:
      return GaussianFactor(w, p.DWDmy, p.DWDStD) * x0;
    case DensityWeightShape::logn: {
      // A weight of 0 or less has no logarithm and cannot divide, so it counts as 1.
      const float v = w <= 0.0f ? 1.0f : w;
      return GaussianFactor(Ln(v), p.DWDmy, p.DWDStD) * x0 / v;
    }
    case DensityWeightShape::rnd:
      return x0;
    case DensityWeightShape::power: {
      const float d = static_cast<float>(std::pow(static_cast<double>(w), static_cast<double>(-p.DWDmy))) * x0;
      return d <= 0.0f ? 1.0f : d;
    }
    case DensityWeightShape::other:
      break;
  }
  return std::nullopt;
}

double FluctuatedCount(const RunSettings& p, float d, double f, double u) {
  if (u <= static_cast<double>(p.Dfluc)) {
    const DensityWeightShape shape = p.DWD.value();
    // The linear shape can fall to 0 or below for heavy species, which the logarithm below cannot
    // take.
    if ((shape == DensityWeightShape::linear || shape == DensityWeightShape::rnd) && d <= 0.0f) d = 1.0f;
    if ((shape == DensityWeightShape::normal || shape == DensityWeightShape::logn) && d < kSmallestExpected) {
      d = kSmallestExpected;
    }
    // With d = 100 and f = 0.5, L is about 2.30 and exp(1.30) about 3.68, so the count is 4.
    const float L = static_cast<float>(f * static_cast<double>(Ln(d)));
    const float expL = static_cast<float>(std::exp(static_cast<double>(L - 1.0f)));
    return std::trunc(static_cast<double>(expL)) + 1.0;
  }
  // The same d and f give 99 x 0.5 = 49.5 here, hence a count of 50.
  return std::trunc(static_cast<double>(d - 1.0f) * f) + 1.0;
}

}  // namespace varokin
