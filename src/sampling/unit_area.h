// Areas of the sample units of each design, in cells: the area of unit J and
// the area of the whole sample.
#pragma once

#include <cstdint>

#include "base/run_settings.h"

namespace varokin {

// "lin", "dep" and "all": every sample unit is a single cell.
bool SingleCellUnits(const RunSettings& settings);

// Unit J: 1 cell ("lin", "dep", "all"), J^2 ("seq", "ind"), 2^(J-1) ("oct").
float UnitArea(const RunSettings& settings, int32_t J);

// The cells of the whole sample: maxSa ("lin", "dep", "all"; "dep" counts
// its draws), maxSa^2 ("seq"), maxSa(maxSa+1)(2 maxSa+1)/6 ("ind"),
// 2^(maxSa-1) ("oct").
float SampledArea(const RunSettings& settings);

}  // namespace varokin
