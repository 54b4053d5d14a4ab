// The lines the statistics write into the Analysis file: the rows of each
// sample size's block and the four scaling lines.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace varokin {

// Values 1 .. n of an array indexed from 1, each I6 and a blank.
std::string CountsRow(std::span<const int32_t> values, int32_t n);
// Values 1 .. n of an array indexed from 1, each F6.1 and a blank.
std::string MeansRow(std::span<const float> values, int32_t n);

// The sixth row of a sample size's block.
struct SampleSizeSummary {
  int32_t assemblageRichness = 0;
  float speciesPerUnitArea = 0.0f;
  int32_t speciesSampled = 0;
  float relativeDensity = 0.0f;
  float bootstrapSummand = 0.0f;
  int32_t samples = 0;
  int32_t singletons = 0;  // species in exactly one unit
  int32_t doubletons = 0;  // species in exactly two units
};
std::string SummaryRow(const SampleSizeSummary& summary);

// The seventh row: the nine fit values, each F10.5 and a blank.
std::string FitsRow(const std::array<float, 9>& fits);

// The scaling lines: ruler lengths (I18 each), variances and surface lengths
// (F18.5 each) of entries 1 .. count of arrays indexed from 1.
std::string RulerLengthsLine(std::span<const int32_t> lengths, int32_t count);
std::string ScalingValuesLine(std::span<const float> values, int32_t count);

struct ScalingSummary {
  int32_t superTerms = 0;
  int32_t entries = 0;  // entries in the regression range
  float varianceIntercept = 0.0f;
  float varianceSlope = 0.0f;
  float surfaceIntercept = 0.0f;
  float surfaceSlope = 0.0f;
};
// Both fractal dimensions follow from the slopes: 2 - slope / 2 and 1 - slope.
std::string ScalingSummaryLine(const ScalingSummary& summary);

}  // namespace varokin
