#include "sampling/sample_units.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace varokin {

namespace {

int32_t DrawWindowOffset(const RunSettings& p, RandomStream& random) {
  const float room = static_cast<float>(p.Areal - p.SampA);
  return static_cast<int32_t>(room * random.Uniform());
}

}  // namespace

void LayOutSampleUnits(const RunSettings& p, RandomStream& random, SampleLayout& layout) {
  // Units 1 .. maxSa are read and "all" writes units 1 .. SampA^2: only
  // they can hold a cell of an earlier layout; the rest stays zero from the
  // allocation.
  const int64_t written = p.Method == SampleDesign::all ? int64_t{p.SampA} * p.SampA : 0;
  const auto used = static_cast<size_t>(std::max<int64_t>({written, int64_t{p.maxSa}, 0})) + 1;
  std::fill_n(layout.UnitX.begin(), std::min(used, layout.UnitX.size()), 0);
  std::fill_n(layout.UnitY.begin(), std::min(used, layout.UnitY.size()), 0);
  layout.WindowOffset = DrawWindowOffset(p, random);

  const int32_t w = layout.WindowOffset;
  if (p.Method == SampleDesign::all) {
    // Every cell of the window, row by row, x running fastest.
    const int64_t cells = int64_t{p.SampA} * p.SampA;
    for (int64_t n = 1; n <= cells; ++n) {
      layout.UnitX[static_cast<size_t>(n)] = w + static_cast<int32_t>((n - 1) % p.SampA) + 1;
      layout.UnitY[static_cast<size_t>(n)] = w + static_cast<int32_t>((n - 1) / p.SampA) + 1;
    }
  } else if (p.Method == SampleDesign::dep) {
    // Cells drawn at random in the window; a cell may be drawn again.
    const float side = static_cast<float>(p.SampA);
    for (int32_t j = 1; j <= p.maxSa; ++j) {
      layout.UnitX[static_cast<size_t>(j)] = w + static_cast<int32_t>(side * random.Uniform()) + 1;
      layout.UnitY[static_cast<size_t>(j)] = w + static_cast<int32_t>(side * random.Uniform()) + 1;
    }
  } else if (p.Method == SampleDesign::lin) {
    // The diagonal of the window.
    for (int32_t j = 1; j <= p.maxSa; ++j)
      layout.UnitX[static_cast<size_t>(j)] = layout.UnitY[static_cast<size_t>(j)] = w + j;
  }
}

void RedrawWindowOffset(const RunSettings& p, RandomStream& random, SampleLayout& layout) {
  layout.WindowOffset = DrawWindowOffset(p, random);
  std::fill(layout.OctaveTotals.begin(), layout.OctaveTotals.end(), 0);
}

}  // namespace varokin
