/*
 * Gives the area in cells of sample size J under each sampling design, and a second, square area
 * for the designs that have one.
 */
#include "results/analysis_areas.h"

#include <cmath>

namespace varokin {

namespace {

bool SquareUnits(const RunSettings& p) { return p.Method == SampleDesign::seq || p.Method == SampleDesign::ind; }

// Widened before multiplying: J = 50000 gives 2500000000, too large for 32 bits.
double Square(int32_t J) { return static_cast<double>(int64_t{J} * J); }

// Cells of unit J of "oct".
double OctaveCells(int32_t J) { return std::ldexp(1.0, J - 1); }

}  // namespace

double SampleAreaCells(const RunSettings& settings, int32_t J) {
  if (SquareUnits(settings)) return Square(J);
  if (settings.Method == SampleDesign::oct) return OctaveCells(J);
  return static_cast<double>(J);
}

std::optional<double> SquareAreaCells(const RunSettings& settings, int32_t J) {
  if (SquareUnits(settings)) return Square(J);
  if (settings.Method != SampleDesign::oct) return std::nullopt;
  // For J = 4 the 8 cells have the root 2.83, cut to a side of 2 and an area of 4.
  const float cells = static_cast<float>(OctaveCells(J));
  const double side = std::trunc(static_cast<double>(static_cast<float>(std::sqrt(static_cast<double>(cells)))));
  return side * side;
}

}  // namespace varokin
