// The fractal habitat grids: random midpoint displacement ("rmd") and the
// superposition of periodic terms ("super"), and the values of a set that
// they are made with.
#pragma once

#include <cstdint>

#include "base/habitat_grid.h"
#include "base/random_stream.h"
#include "base/run_settings.h"

namespace varokin {

// Once per set, at the head of the sample layout: for "rmd" the fractal
// dimension Scale1 becomes the exponent H = 3 - Scale1. Returns the number
// of terms of a "super" grid.
int32_t PrepareHabitatSettings(RunSettings& p);

// The number of terms of a "super" grid of side areal: trunc(ln areal /
// ln scale1) + 1, at most 20; 1 when scale1 is not above 1.
int32_t SuperTermsFor(int32_t areal, float scale1);

// Writes a new habitat grid of the kind named by FracM; a grid of any other
// kind keeps its zeros and draws nothing.
void GenerateHabitatGrid(const RunSettings& p, RandomStream& random, HabitatGrid& grid, int32_t superTerms);
// Makes the draws of GenerateHabitatGrid and nothing else: for a grid that
// is replaced before anything reads it.
void DrawHabitatGrid(const RunSettings& p, RandomStream& random, int32_t superTerms);

// The two kinds; a null grid: the draws alone.
void MidpointGrid(const RunSettings& p, RandomStream& random, HabitatGrid* grid);
void SuperpositionGrid(const RunSettings& p, RandomStream& random, HabitatGrid* grid, int32_t superTerms);

}  // namespace varokin
