#include "sampling/sample_units.h"

#include <algorithm>

#include "community/habitat_generation.h"
#include "sampling/layout_lines.h"

namespace varokin {

namespace {

int32_t DrawWindowOffset(RunState& state) {
  const float room = static_cast<float>(state.settings.Areal - state.settings.SampA);
  return static_cast<int32_t>(room * state.random.Uniform());
}

}  // namespace

void LayOutSampleUnits(RunState& state) {
  const RunSettings& p = state.settings;
  SampleLayout& layout = state.layout;
  PrepareHabitatSettings(state);
  state.random.Uniform();  // drawn, not used by any result
  if (p.RndHet != Heterogeneity::rnd) state.HabitatResponse = static_cast<float>(state.random.Gauss());
  std::fill(layout.UnitX.begin(), layout.UnitX.end(), 0);
  std::fill(layout.UnitY.begin(), layout.UnitY.end(), 0);
  layout.WindowOffset = DrawWindowOffset(state);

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
      layout.UnitX[static_cast<size_t>(j)] = w + static_cast<int32_t>(side * state.random.Uniform()) + 1;
      layout.UnitY[static_cast<size_t>(j)] = w + static_cast<int32_t>(side * state.random.Uniform()) + 1;
    }
  } else if (p.Method == SampleDesign::lin) {
    // The diagonal of the window.
    for (int32_t j = 1; j <= p.maxSa; ++j)
      layout.UnitX[static_cast<size_t>(j)] = layout.UnitY[static_cast<size_t>(j)] = w + j;
  }
  // "seq", "ind" and "oct" store no cells: their units follow from the window.
  WriteLayoutLines(state);
}

void RedrawWindowOffset(RunState& state) { state.layout.WindowOffset = DrawWindowOffset(state); }

}  // namespace varokin
