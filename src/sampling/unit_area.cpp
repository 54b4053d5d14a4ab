/*
 * Gives cell counts by design, for one unit or for the whole sample, so that counts can be turned
 * into densities.
 */
#include "sampling/unit_area.h"

#include "base/single_precision.h"

namespace varokin {

bool SingleCellUnits(const RunSettings& settings) {
  return settings.Method == SampleDesign::lin || settings.Method == SampleDesign::dep ||
         settings.Method == SampleDesign::all;
}

float UnitArea(const RunSettings& settings, int32_t J) {
  if (settings.Method == SampleDesign::seq || settings.Method == SampleDesign::ind) {
    // Squared in 64 bits, as J from 46341 on would overflow 32.
    return static_cast<float>(static_cast<int64_t>(J) * J);
  }
  if (settings.Method == SampleDesign::oct) return Power(2.0f, J - 1);
  return 1.0f;
}

float SampledArea(const RunSettings& settings) {
  const int64_t units = settings.maxSa;
  // Nested squares: the last unit contains the others, so its area is the total.
  if (settings.Method == SampleDesign::seq) return static_cast<float>(units * units);
  // Separate squares add up: maxSa 3 gives 3 * 4 * 7 / 6 = 14 = 1 + 4 + 9.
  if (settings.Method == SampleDesign::ind) return static_cast<float>(units * (units + 1) * (2 * units + 1)) / 6.0f;
  if (settings.Method == SampleDesign::oct) return Power(2.0f, settings.maxSa - 1);
  return static_cast<float>(units);
}

}  // namespace varokin
