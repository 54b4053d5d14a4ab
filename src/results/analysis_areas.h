// The areas the Analysis file lists for the sample sizes of a set: for each
// J = 1 .. maxSa the cells of the first J single-cell units, or of unit J of
// the other designs, and for "seq", "ind" and "oct" a second, square area.
#pragma once

#include <cstdint>
#include <optional>

#include "base/run_settings.h"

namespace varokin {

// J ("lin", "dep", "all"), J^2 ("seq", "ind"), 2^(J-1) ("oct").
double SampleAreaCells(const RunSettings& settings, int32_t J);
// J^2 ("seq", "ind"); the largest square inside 2^(J-1) cells ("oct");
// nothing for the single-cell designs.
std::optional<double> SquareAreaCells(const RunSettings& settings, int32_t J);

}  // namespace varokin
