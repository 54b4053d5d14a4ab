#include "sampling/area_fits.h"

#include <vector>

#include "base/single_precision.h"
#include "sampling/least_squares.h"
#include "sampling/unit_area.h"

namespace varokin {

namespace {

// The area of the first J units as the fits see it: J cells for the
// single-cell designs (matching their cumulative curve), the unit's own area
// otherwise.
float FitArea(const RunSettings& settings, int32_t J) {
  return SingleCellUnits(settings) ? static_cast<float>(J) : UnitArea(settings, J);
}

// 1 + the last unit whose value is 0, scanning down from n; 1 when none is.
template <typename T>
int32_t AfterLastZero(std::span<const T> values, int32_t n) {
  for (int32_t J = n; J >= 1; --J) {
    if (values[static_cast<size_t>(J)] == T{0}) return J + 1;
  }
  return 1;
}

}  // namespace

AreaFitSet AreaFits(const RunSettings& settings, int32_t n, std::span<const float> curve,
                    std::span<const int32_t> endemics) {
  AreaFitSet fits;
  const bool withEndemics = settings.Method == SampleDesign::ind || settings.Method == SampleDesign::oct;
  const int32_t i0 = AfterLastZero(curve, n);
  int32_t e0 = 0;
  if (withEndemics) {
    e0 = AfterLastZero(endemics, n);
    // Every unit has an endemic: no fit at all.
    if (e0 == 1) return fits;
    if (i0 > e0 || i0 == n) return fits;
  }

  int32_t k = 0;
  int32_t m = 0;
  RegressionSums power;        // ln A, ln s
  RegressionSums exponential;  // ln A, s
  RegressionSums endemic;      // ln A, ln e
  for (int32_t J = i0; J <= n; ++J) {
    const float s = curve[static_cast<size_t>(J)];
    const float area = FitArea(settings, J);
    if (s == 0.0f || area == 0.0f) continue;
    const float x = Ln(area);
    ++k;
    power.Add(x, Ln(s));
    exponential.Add(x, s);
    const int32_t e = endemics[static_cast<size_t>(J)];
    if (withEndemics && e0 < n && J >= e0 && e != 0) {
      ++m;
      endemic.Add(x, Ln(static_cast<float>(e)));
    }
  }
  // All areas 1: nothing to fit.
  if (power.xx <= 0.0f || power.x <= 0.0f) return fits;
  if (k > 0) {
    fits.speciesAreaPower = FitPowerLaw(power, static_cast<float>(k));
    fits.speciesAreaExponential = FitLine(exponential, static_cast<float>(k));
  }
  if (m > 0) fits.endemicsAreaPower = FitPowerLaw(endemic, static_cast<float>(m));
  return fits;
}

}  // namespace varokin
