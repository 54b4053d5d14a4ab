#include "sampling/species_sample_stats.h"

#include "base/single_precision.h"
#include "io/field_format.h"
#include "sampling/unit_area.h"

namespace varokin {

SpeciesSampleMeasures MeasureSpeciesSample(const RunState& state, int32_t s) {
  SpeciesSampleMeasures r;
  r.T = state.pool.table[s].SampledInd;
  if (r.T == 0.0f) return r;
  r.m = r.T / SampledArea(state.settings);
  r.log2m = Log2(r.m);
  if (!SingleCellUnits(state.settings)) return r;

  const int32_t units = state.settings.maxSa;
  float squares = 0.0f;
  for (int32_t J = 1; J <= units; ++J) {
    const float d = static_cast<float>(state.layout.SampleCount(s, J)) - r.m;
    squares = squares + d * d;
  }
  const float v = squares / static_cast<float>(units);
  r.Lloyd = (1.0f + v / (r.m * r.m)) - 1.0f / r.m;
  r.sd = Sqrt(v);
  return r;
}

std::string SampleSpeciesRow(const RunState& state, int32_t s, const SpeciesSampleMeasures& measures) {
  const SpeciesRow& row = state.pool.table[s];
  const int64_t sampA = state.settings.SampA;
  const float boundary = row.DensityBoundary * SampledArea(state.settings) / static_cast<float>(sampA * sampA);
  return I(static_cast<int64_t>(row.SpeNo), 5) + X(1) + F(row.Weight, 15, 2) + X(1) + F(measures.T, 15, 0) + X(1) +
         F(measures.m, 15, 10) + X(1) + F(measures.sd, 15, 10) + X(1) + F(measures.log2m, 15, 3) + X(1) +
         F(measures.Lloyd, 15, 3) + X(1) + X(2) + F(boundary, 18, 10) + X(1) + I(static_cast<int64_t>(row.Genus), 5) +
         X(1) + I(static_cast<int64_t>(row.Family), 6);
}

void SpeciesSampleStats(RunState& state, int32_t s) {
  const SpeciesSampleMeasures measures = MeasureSpeciesSample(state, s);
  state.files.sample.Line(SampleSpeciesRow(state, s, measures));
  state.pool.SampleBiomass = state.pool.SampleBiomass + measures.T * state.pool.table[s].Weight;
}

}  // namespace varokin
