// The fractal habitat grids: random midpoint displacement ("rmd") and the
// superposition of periodic terms ("super"), and the values of a set that
// they are made with.
#pragma once

#include <cstdint>

#include "base/habitat_grid.h"
#include "base/random_stream.h"
#include "base/run_settings.h"

namespace varokin {

// What the habitat grids of a set are made with, prepared once per set at
// the head of the sample layout: for "rmd" the exponent H = 3 - Scale1 by
// which the displacements shrink, and the number of terms of a "super" grid
// (for "rmd" counted with H in place of Scale1).
struct HabitatTerms {
  int32_t superTerms = 1;
  float midpointExponent = 0.0f;  // "rmd" only
};
HabitatTerms PrepareHabitatTerms(const RunSettings& p);

// The number of terms of a "super" grid of side areal: trunc(ln areal /
// ln scale1) + 1, at most 20; 1 when scale1 is not above 1.
int32_t SuperTermsFor(int32_t areal, float scale1);

// Writes a new habitat grid of the kind named by FracM; a grid of any other
// kind keeps its zeros and draws nothing.
void GenerateHabitatGrid(const RunSettings& p, RandomStream& random, HabitatGrid& grid, const HabitatTerms& terms);
// Makes the draws of GenerateHabitatGrid and nothing else: for a grid that
// is replaced before anything reads it.
void DrawHabitatGrid(const RunSettings& p, RandomStream& random, const HabitatTerms& terms);

// The two kinds; a null grid: the draws alone.
void MidpointGrid(const RunSettings& p, RandomStream& random, HabitatGrid* grid, float exponent);
void SuperpositionGrid(const RunSettings& p, RandomStream& random, HabitatGrid* grid, int32_t superTerms);

}  // namespace varokin
