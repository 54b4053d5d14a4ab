// The lines the statistics write into the Analysis and Grid files: the
// six rows of each sample size's block and the scaling lines.
#pragma once

#include <array>
#include <string>

#include "sampling/sample_size_analysis.h"
#include "sampling/scaling_analysis.h"

namespace varokin {

// Species by units occupied, new species per unit, endemics per unit, the
// species curve (I6 or F6.1 and a blank each, units 1 .. n), the summary row
// and the nine fit values (F10.5 and a blank each).
std::array<std::string, 6> SampleSizeLines(const SampleSizeCurves& curves);

// Ruler lengths (I18 each), variances and surface lengths (F18.5 each), then
// the summary with both fractal dimensions.
std::array<std::string, 4> ScalingLines(const HabitatScaling& scaling);

// Position i of both diagonals, aligned with the Grid file's heading.
std::string GridRow(int32_t i, float firstDiagonal, float secondDiagonal);

}  // namespace varokin
