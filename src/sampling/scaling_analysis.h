// Fractal and variance scaling of the habitat grid's diagonals: for ruler
// lengths 1, 2, 4, ... the variance and the surface length of the habitat
// increments along both diagonals, and the regressions of their logarithms.
#pragma once

#include <cstdint>
#include <vector>

#include "base/habitat_grid.h"
#include "base/run_settings.h"

namespace varokin {

struct ScalingSummary {
  int32_t superTerms = 0;  // terms of a "super" grid
  int32_t entries = 0;     // entries in the regression range
  float varianceIntercept = 0.0f;
  float varianceSlope = 0.0f;
  float surfaceIntercept = 0.0f;
  float surfaceSlope = 0.0f;
  // Both fractal dimensions follow from the slopes.
  float VarianceDimension() const { return 2.0f - varianceSlope / 2.0f; }
  float SurfaceDimension() const { return 1.0f - surfaceSlope; }
};

// The measured scaling of one habitat grid. The lists are indexed from 1.
struct HabitatScaling {
  std::vector<float> firstDiagonal;   // habitat of cells (i, i), i = 1 .. Areal
  std::vector<float> secondDiagonal;  // habitat of cells (Areal - i + 1, i)
  // Entries 1 .. listed, two per ruler length (odd: first diagonal, even:
  // second); without a measured ruler length the one entry is 0.
  int32_t listed = 0;
  std::vector<int32_t> rulerLengths;
  std::vector<float> variances;
  std::vector<float> surfaceLengths;
  ScalingSummary summary;
};

HabitatScaling ScalingAnalysis(const RunSettings& settings, const HabitatGrid& habitat, int32_t superTerms);

}  // namespace varokin
