#include "sampling/unit_area.h"

#include "base/single_precision.h"
#include "io/text_field.h"

namespace varokin {

bool SingleCellUnits(const RunSettings& settings) {
  return Is(settings.Method, "lin") || Is(settings.Method, "dep") || Is(settings.Method, "all");
}

float UnitArea(const RunSettings& settings, int32_t J) {
  if (Is(settings.Method, "seq") || Is(settings.Method, "ind")) {
    return static_cast<float>(static_cast<int64_t>(J) * J);
  }
  if (Is(settings.Method, "oct")) return Power(2.0f, J - 1);
  return 1.0f;
}

float SampledArea(const RunSettings& settings) {
  const int64_t units = settings.maxSa;
  if (Is(settings.Method, "seq")) return static_cast<float>(units * units);
  if (Is(settings.Method, "ind")) return static_cast<float>(units * (units + 1) * (2 * units + 1)) / 6.0f;
  if (Is(settings.Method, "oct")) return Power(2.0f, settings.maxSa - 1);
  return static_cast<float>(units);
}

}  // namespace varokin
