#include <algorithm>

#include "io/text_field.h"
#include "sampling/sample_units.h"

namespace varokin {

namespace {

// Individuals of species s in the rectangle x0 .. x1 by y0 .. y1, the part
// outside the grid left out.
int64_t RectangleCount(const CellGrid& grid, int32_t s, int64_t x0, int64_t x1, int64_t y0, int64_t y1) {
  const int64_t areal = grid.Areal();
  int64_t count = 0;
  for (int64_t x = std::max<int64_t>(x0, 1); x <= std::min(x1, areal); ++x) {
    for (int64_t y = std::max<int64_t>(y0, 1); y <= std::min(y1, areal); ++y) {
      count += grid.Count(s, static_cast<int32_t>(x), static_cast<int32_t>(y));
    }
  }
  return count;
}

// The octave rectangle of step j in the window corner: 2^((j - 1) div 2)
// cells along x by 2^(j div 2) along y.
int64_t OctaveCount(const CellGrid& grid, int32_t s, int64_t W, int32_t j) {
  const auto extent = [&grid](int32_t exponent) -> int64_t {
    return exponent >= 31 ? grid.Areal() : std::min<int64_t>(int64_t{1} << exponent, grid.Areal());
  };
  return RectangleCount(grid, s, W + 1, W + extent((j - 1) / 2), W + 1, W + extent(j / 2));
}

int64_t Triangular(int64_t k) { return k * (k + 1) / 2; }

}  // namespace

int64_t UnitCount(const RunState& state, int32_t s, int32_t j) {
  const CellGrid& grid = state.grid;
  const SampleLayout& layout = state.layout;
  const std::string& design = state.settings.Method;
  const int64_t W = layout.WindowOffset;
  if (Is(design, "lin") || Is(design, "dep") || Is(design, "all")) {
    const auto unit = static_cast<size_t>(j);
    if (unit >= layout.UnitX.size() || unit >= layout.UnitY.size()) return 0;
    return RectangleCount(grid, s, layout.UnitX[unit], layout.UnitX[unit], layout.UnitY[unit], layout.UnitY[unit]);
  }
  if (Is(design, "seq")) return RectangleCount(grid, s, W + 1, W + j, W + 1, W + j);
  if (Is(design, "ind")) {
    const int64_t from = W + Triangular(j - 1) + 1;
    const int64_t to = W + Triangular(j);
    return RectangleCount(grid, s, from, to, from, to);
  }
  if (Is(design, "oct")) {
    // Unit j holds the cells added from step j to step j + 1; the last unit
    // the whole rectangle of its step.
    if (j == state.settings.maxSa) return OctaveCount(grid, s, W, j);
    return OctaveCount(grid, s, W, j + 1) - OctaveCount(grid, s, W, j);
  }
  return 0;
}

}  // namespace varokin
