// The species-area and endemics-area fits: start rules, skipped points, the
// three fits, and fits that cannot be made.
#include "sampling/area_fits.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "io/text_field.h"

namespace varokin {
namespace {

RunSettings Design(const char* method) {
  RunSettings s;
  s.Method = Padded(method, kText7);
  return s;
}

// Values 1 .. n behind an unused entry 0.
std::vector<float> Curve(std::vector<float> values) {
  values.insert(values.begin(), 0.0f);
  return values;
}
std::vector<int32_t> Endemics(std::vector<int32_t> values) {
  values.insert(values.begin(), 0);
  return values;
}

// The nine values in the order the Analysis file lists them.
std::array<float, 9> Values(const AreaFitSet& fits) {
  std::array<float, 9> values{};
  size_t i = 0;
  for (const LineFit& fit : {fits.speciesAreaPower, fits.speciesAreaExponential, fits.endemicsAreaPower}) {
    for (float value : {fit.intercept, fit.slope, fit.r2}) values[i++] = value;
  }
  return values;
}

TEST(AreaFits, PowerAndExponentialSpeciesArea) {
  // "seq": areas J^2. s = 2 A^0.5 = 2J is an exact power law.
  const auto power = AreaFits(Design("seq"), 4, Curve({2, 4, 6, 8}), Endemics({0, 0, 0, 0}));
  EXPECT_NEAR(power.speciesAreaPower.intercept, 2.0f, 1e-5);
  EXPECT_NEAR(power.speciesAreaPower.slope, 0.5f, 1e-6);
  EXPECT_NEAR(power.speciesAreaPower.r2, 1.0f, 1e-6);
  EXPECT_GT(power.speciesAreaExponential.slope, 0.0f);
  EXPECT_EQ(power.endemicsAreaPower.intercept, 0.0f);  // no endemics-area fit for "seq"

  // "lin": areas J. s = 3 + 2 ln J is an exact exponential model.
  std::vector<float> s;
  for (int J = 1; J <= 5; ++J) s.push_back(3.0f + 2.0f * std::log(static_cast<float>(J)));
  const auto exponential = AreaFits(Design("lin"), 5, Curve(s), Endemics({0, 0, 0, 0, 0}));
  EXPECT_NEAR(exponential.speciesAreaExponential.intercept, 3.0f, 1e-5);
  EXPECT_NEAR(exponential.speciesAreaExponential.slope, 2.0f, 1e-5);
  EXPECT_NEAR(exponential.speciesAreaExponential.r2, 1.0f, 1e-5);
}

TEST(AreaFits, EndemicsAreaFitFromTheFirstUnitWithEndemics) {
  // "ind": unit 1 has no endemic, so the fit of e = A = J^2 starts at 2.
  const auto fits = AreaFits(Design("ind"), 4, Curve({1, 3, 5, 9}), Endemics({0, 4, 9, 16}));
  EXPECT_NEAR(fits.endemicsAreaPower.intercept, 1.0f, 1e-5);
  EXPECT_NEAR(fits.endemicsAreaPower.slope, 1.0f, 1e-6);
  EXPECT_NEAR(fits.endemicsAreaPower.r2, 1.0f, 1e-6);
  EXPECT_GT(fits.speciesAreaPower.slope, 0.0f);
}

TEST(AreaFits, CasesWithoutAFit) {
  const struct {
    const char* method;
    std::vector<float> curve;
    std::vector<int32_t> endemics;
    const char* why;
  } cases[] = {
      {"lin", {2}, {0}, "one unit: all areas 1"},
      {"oct", {3}, {3}, "one octave: area 1, and an endemic in every unit"},
      {"ind", {1, 2, 3}, {1, 1, 3}, "an endemic in every unit"},
      {"oct", {1, 0, 5, 6}, {0, 1, 1, 6}, "the species-area start after the endemics start"},
      {"ind", {0, 0, 3}, {0, 0, 3}, "the species-area start at the last unit"},
      // A single point: its area is its own mean, Sxx is 0.
      {"seq", {0, 0, 5}, {0, 0, 0}, "a single area"},
      {"dep", {0, 0, 0, 4}, {0, 0, 0, 0}, "a single area"},
  };
  for (const auto& c : cases) {
    const int32_t n = static_cast<int32_t>(c.curve.size());
    const auto fits = AreaFits(Design(c.method), n, Curve(c.curve), Endemics(c.endemics));
    for (float value : Values(fits)) EXPECT_EQ(value, 0.0f) << c.why;
  }
}

TEST(AreaFits, ZeroInTheCurveMovesTheStart) {
  // Units 1 and 3 of "seq" hold no species: only units 4 and 5 are fitted.
  const auto skipped = AreaFits(Design("seq"), 5, Curve({7, 1, 0, 4, 5}), Endemics({0, 0, 0, 0, 0}));
  const auto direct = AreaFits(Design("seq"), 5, Curve({0, 0, 0, 4, 5}), Endemics({0, 0, 0, 0, 0}));
  EXPECT_EQ(Values(skipped), Values(direct));
  EXPECT_NEAR(skipped.speciesAreaPower.slope, std::log(5.0 / 4.0) / std::log(25.0 / 16.0), 1e-5);
}

TEST(AreaFits, EndemicsOnlyInTheLastUnitGiveNoEndemicsFit) {
  // "oct": unit 3 has no endemic, so the endemics start at the last unit;
  // the species-area fits are still made.
  const auto fits = AreaFits(Design("oct"), 4, Curve({1, 2, 3, 4}), Endemics({1, 1, 0, 4}));
  EXPECT_EQ(fits.endemicsAreaPower.intercept, 0.0f);
  EXPECT_EQ(fits.endemicsAreaPower.slope, 0.0f);
  EXPECT_EQ(fits.endemicsAreaPower.r2, 0.0f);
  EXPECT_GT(fits.speciesAreaPower.r2, 0.9f);
}

}  // namespace
}  // namespace varokin
