#include "sampling/sample_aggregation.h"

#include <algorithm>
#include <limits>

namespace varokin {

namespace {

// Individuals of species s in the cells x0 .. x1 by y0 .. y1.
int64_t RectangleCount(const CellGrid& grid, int32_t s, int32_t x0, int32_t x1, int32_t y0, int32_t y1) {
  int64_t sum = 0;
  for (int32_t x = x0; x <= x1; ++x) {
    for (int32_t y = y0; y <= y1; ++y) sum += grid.Count(s, x, y);
  }
  return sum;
}

// A sample count held in 32 bits; a species that outgrew them stays at the limit.
int32_t SampleCountOf(int64_t individuals) {
  return static_cast<int32_t>(
      std::clamp<int64_t>(individuals, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// "oct": the rectangle in the window corner doubles its area at every step,
// alternately in y and in x. Unit J < maxSa holds the cells added from step
// J to step J + 1; unit maxSa holds the whole last rectangle.
void AggregateOctaves(const CellGrid& grid, SampleLayout& layout, int32_t maxSa, int32_t s) {
  const int32_t w = layout.WindowOffset;
  std::fill(layout.OctaveTotals.begin(), layout.OctaveTotals.end(), 0);
  int32_t ex = 1;
  int32_t ey = 1;
  for (int32_t j = 1; j <= maxSa; ++j) {
    if (j % 2 == 0) ey *= 2;
    if (j % 2 == 1 && j > 1) ex *= 2;
    int32_t& total = layout.OctaveTotals[static_cast<size_t>(j)];
    total = SampleCountOf(RectangleCount(grid, s, w + 1, w + ex, w + 1, w + ey));
    if (j > 1) {
      const int64_t added = int64_t{total} - layout.OctaveTotals[static_cast<size_t>(j - 1)];
      layout.SampleCount(s, j - 1) = SampleCountOf(added);
    }
    if (j == maxSa) layout.SampleCount(s, j) = total;
  }
}

}  // namespace

void AggregateSamples(const RunSettings& p, const CellGrid& grid, SampleLayout& layout, SpeciesTable& table,
                      int32_t s) {
  const int32_t w = layout.WindowOffset;
  for (int32_t j = 1; j <= p.maxSa; ++j) layout.SampleCount(s, j) = 0;

  int64_t sampled = 0;  // SampledInd: the sum over the units, or the last unit
  if (p.Method == SampleDesign::seq) {
    // Nested squares of J x J cells in the window corner.
    for (int32_t j = 1; j <= p.maxSa; ++j) {
      layout.SampleCount(s, j) = SampleCountOf(RectangleCount(grid, s, w + 1, w + j, w + 1, w + j));
    }
    sampled = layout.SampleCount(s, p.maxSa);
  } else if (p.Method == SampleDesign::ind) {
    // Squares of sides 1, 2, 3, ... one after another along the diagonal.
    for (int32_t j = 1; j <= p.maxSa; ++j) {
      const int32_t first = w + (j - 1) * j / 2 + 1;
      const int32_t last = w + j * (j + 1) / 2;
      layout.SampleCount(s, j) = SampleCountOf(RectangleCount(grid, s, first, last, first, last));
      sampled += layout.SampleCount(s, j);
    }
  } else if (p.Method == SampleDesign::oct) {
    AggregateOctaves(grid, layout, p.maxSa, s);
    sampled = layout.SampleCount(s, p.maxSa);
  } else {
    // "lin", "dep", "all": single cells as laid out.
    for (int32_t j = 1; j <= p.maxSa; ++j) {
      const size_t unit = static_cast<size_t>(j);
      layout.SampleCount(s, j) = grid.Count(s, layout.UnitX[unit], layout.UnitY[unit]);
      sampled += layout.SampleCount(s, j);
    }
  }
  table[s].SampledInd = static_cast<float>(sampled);
}

}  // namespace varokin
