/*
 * Builds each line by joining formatted fields from left to right and returns it as text, with no
 * state kept between calls. The functions that take a count read from index 1, so their spans must
 * hold one element more than the count, and slot 0 is never read. A count below 1 gives an empty
 * text.
 */
#include "sampling/analysis_lines.h"

#include "io/field_format.h"

namespace varokin {

std::string CountsRow(std::span<const int32_t> values, int32_t n) {
  std::string text;
  for (int32_t i = 1; i <= n; ++i) text += I(values[static_cast<size_t>(i)], 6) + X(1);
  return text;
}

std::string MeansRow(std::span<const float> values, int32_t n) {
  std::string text;
  for (int32_t i = 1; i <= n; ++i) text += F(values[static_cast<size_t>(i)], 6, 1) + X(1);
  return text;
}

// Unlike the counts and means rows, this one has no blank after its last field.
std::string SummaryRow(const SampleSizeSummary& s) {
  return I(s.assemblageRichness, 6) + X(1) + F(s.speciesPerUnitArea, 6, 1) + X(1) + I(s.speciesSampled, 6) + X(1) +
         F(s.relativeDensity, 6, 4) + X(1) + F(s.bootstrapSummand, 6, 1) + X(1) + I(s.samples, 6) + X(1) +
         I(s.singletons, 6) + X(1) + I(s.doubletons, 6);
}

std::string FitsRow(const std::array<float, 9>& fits) {
  std::string text;
  for (float value : fits) text += F(value, 10, 5) + X(1);
  return text;
}

std::string RulerLengthsLine(std::span<const int32_t> lengths, int32_t count) {
  std::string text;
  for (int32_t j = 1; j <= count; ++j) text += I(lengths[static_cast<size_t>(j)], 18);
  return text;
}

std::string ScalingValuesLine(std::span<const float> values, int32_t count) {
  std::string text;
  for (int32_t j = 1; j <= count; ++j) text += F(values[static_cast<size_t>(j)], 18, 5);
  return text;
}

// A variance slope of 1.5 gives the dimension 2 - 0.75 = 1.25; a surface slope of -0.25 gives 1 +
// 0.25 = 1.25.
std::string ScalingSummaryLine(const ScalingSummary& s) {
  return I(s.superTerms, 6) + X(1) + I(s.entries, 6) + F(s.varianceIntercept, 18, 6) + F(s.varianceSlope, 8, 3) +
         F(2.0f - s.varianceSlope / 2.0f, 8, 3) + F(s.surfaceIntercept, 18, 6) + F(s.surfaceSlope, 8, 3) +
         F(1.0f - s.surfaceSlope, 8, 3);
}

}  // namespace varokin
