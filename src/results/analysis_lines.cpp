/*
 * Sets the statistics into lines of fixed-width fields: six for a sample size, four for the
 * habitat scaling, one for a position of the grid's diagonals. The helpers each build one line
 * from I, F and X pieces, and the public functions fix the order. The lists count from 1, so
 * element 0 is skipped and a list must hold one element more than the number printed.
 */
#include "results/analysis_lines.h"

#include <vector>

#include "io/field_format.h"

namespace varokin {

namespace {

// Values 1 .. n of a list indexed from 1, each I6 and a blank.
std::string CountsRow(const std::vector<int32_t>& values, int32_t n) {
  std::string text;
  for (int32_t i = 1; i <= n; ++i) text += I(values[static_cast<size_t>(i)], 6) + X(1);
  return text;
}

// Values 1 .. n of a list indexed from 1, each F6.1 and a blank.
std::string MeansRow(const std::vector<float>& values, int32_t n) {
  std::string text;
  for (int32_t i = 1; i <= n; ++i) text += F(values[static_cast<size_t>(i)], 6, 1) + X(1);
  return text;
}

// Eight fields of 6 with seven blanks between them, 55 characters; unlike the rows above, no blank
// follows the last field.
std::string SummaryRow(const SampleSizeSummary& s) {
  return I(s.assemblageRichness, 6) + X(1) + F(s.speciesPerUnitArea, 6, 1) + X(1) + I(s.speciesSampled, 6) + X(1) +
         F(s.relativeDensity, 6, 4) + X(1) + F(s.bootstrapSummand, 6, 1) + X(1) + I(s.samples, 6) + X(1) +
         I(s.singletons, 6) + X(1) + I(s.doubletons, 6);
}

// Three fits of intercept, slope and r2 make nine fields of 11 characters with their blank, 99 in
// all.
std::string FitsRow(const AreaFitSet& fits) {
  std::string text;
  for (const LineFit& fit : {fits.speciesAreaPower, fits.speciesAreaExponential, fits.endemicsAreaPower}) {
    for (float value : {fit.intercept, fit.slope, fit.r2}) text += F(value, 10, 5) + X(1);
  }
  return text;
}

// No blank is added between fields. The width of 18 matches ScalingValuesLine, so each ruler
// length stands above its variance and surface length.
std::string RulerLengthsLine(const std::vector<int32_t>& lengths, int32_t count) {
  std::string text;
  for (int32_t j = 1; j <= count; ++j) text += I(lengths[static_cast<size_t>(j)], 18);
  return text;
}

std::string ScalingValuesLine(const std::vector<float>& values, int32_t count) {
  std::string text;
  for (int32_t j = 1; j <= count; ++j) text += F(values[static_cast<size_t>(j)], 18, 5);
  return text;
}

// Only the two counts are parted by a blank; the other fields rely on their width of 18 or 8 to
// stay apart.
std::string ScalingSummaryLine(const ScalingSummary& s) {
  return I(s.superTerms, 6) + X(1) + I(s.entries, 6) + F(s.varianceIntercept, 18, 6) + F(s.varianceSlope, 8, 3) +
         F(s.VarianceDimension(), 8, 3) + F(s.surfaceIntercept, 18, 6) + F(s.surfaceSlope, 8, 3) +
         F(s.SurfaceDimension(), 8, 3);
}

}  // namespace

std::array<std::string, 6> SampleSizeLines(const SampleSizeCurves& c) {
  const int32_t n = c.samples;
  return {CountsRow(c.speciesByUnitsOccupied, n),
          MeansRow(c.newSpeciesPerUnit, n),
          CountsRow(c.endemicsPerUnit, n),
          MeansRow(c.speciesCurve, n),
          SummaryRow(c.summary),
          FitsRow(c.fits)};
}

// The same count, listed, goes to all three lists, which keeps their columns equal in number.
std::array<std::string, 4> ScalingLines(const HabitatScaling& s) {
  return {RulerLengthsLine(s.rulerLengths, s.listed), ScalingValuesLine(s.variances, s.listed),
          ScalingValuesLine(s.surfaceLengths, s.listed), ScalingSummaryLine(s.summary)};
}

std::string GridRow(int32_t i, float firstDiagonal, float secondDiagonal) {
  return I(i, 6) + X(1) + F(firstDiagonal, 12, 3) + X(1) + F(secondDiagonal, 12, 3);
}

}  // namespace varokin
