/*
 * Turns the aggregated counts of one species into density statistics and a descriptive record. The
 * measures rest on SampledInd and the sample counts, so aggregation has to come first;
 * SampleSpecies does both in that order, while the other two functions read what is already there.
 */
#include "sampling/species_sample_stats.h"

#include <algorithm>

#include "base/single_precision.h"
#include "sampling/sample_aggregation.h"
#include "sampling/unit_area.h"

namespace varokin {

SpeciesSampleMeasures MeasureSpeciesSample(const RunSettings& settings, const SampleLayout& layout,
                                           const SpeciesTable& table, int32_t s) {
  SpeciesSampleMeasures r;
  r.individuals = table[s].SampledInd;
  // An absent species keeps every measure at 0, which also avoids the logarithm of 0 and the
  // divisions by a zero mean below.
  if (r.individuals == 0.0f) return r;
  r.meanDensity = r.individuals / SampledArea(settings);
  r.log2MeanDensity = Log2(r.meanDensity);
  // The spread is taken about the mean per cell, so it only fits counts that each cover one cell.
  if (!SingleCellUnits(settings)) return r;

  const int32_t units = settings.maxSa;
  float squares = 0.0f;
  for (int32_t J = 1; J <= units; ++J) {
    const float d = static_cast<float>(layout.SampleCount(s, J)) - r.meanDensity;
    squares = squares + d * d;
  }
  const float v = squares / static_cast<float>(units);
  // Variance over squared mean, plus 1, less the reciprocal of the mean. Counts 0 and 4 in two
  // units give mean 2, variance 4 and patchiness 1 + 1 - 0.5 = 1.5.
  r.lloydPatchiness = (1.0f + v / (r.meanDensity * r.meanDensity)) - 1.0f / r.meanDensity;
  r.densitySd = Sqrt(v);
  return r;
}

SampledSpecies DescribeSampledSpecies(const RunSettings& settings, const SampleLayout& layout,
                                      const SpeciesTable& table, int32_t s) {
  const SpeciesRow& row = table[s];
  SampledSpecies sampled;
  sampled.speciesNumber = static_cast<int64_t>(row.SpeNo);
  sampled.weight = row.Weight;
  sampled.unitCounts.assign(static_cast<size_t>(std::max(settings.maxSa, 0)) + 1, 0);
  for (int32_t j = 1; j <= settings.maxSa; ++j) sampled.unitCounts[static_cast<size_t>(j)] = layout.SampleCount(s, j);
  sampled.measures = MeasureSpeciesSample(settings, layout, table, s);
  const int64_t sampA = settings.SampA;
  // Scales from the SampA by SampA window to the sampled area: 25 with SampA 50 and 100 sampled
  // cells becomes 25 * 100 / 2500 = 1.
  sampled.densityBoundary = row.DensityBoundary * SampledArea(settings) / static_cast<float>(sampA * sampA);
  sampled.genus = static_cast<int64_t>(row.Genus);
  sampled.family = static_cast<int64_t>(row.Family);
  return sampled;
}

SampledSpecies SampleSpecies(const RunSettings& settings, const CellGrid& grid, SampleLayout& layout,
                             SpeciesTable& table, int32_t s) {
  AggregateSamples(settings, grid, layout, table, s);
  return DescribeSampledSpecies(settings, layout, table, s);
}

}  // namespace varokin
