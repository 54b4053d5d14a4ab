/*
 * Builds a table of individuals by species and sample unit, then sums it into the species,
 * individuals and Fisher's alpha of each unit. Each species is aggregated first, which refreshes
 * the layout's sample counts that are read back right after.
 */
#include "sampling/sample_state.h"

#include <algorithm>

#include "sampling/fisher_alpha.h"
#include "sampling/sample_aggregation.h"

namespace varokin {

SampleState MeasureSampleState(const RunSettings& settings, int32_t species, const CellGrid& grid, SampleLayout& layout,
                               SpeciesTable& table) {
  const int32_t units = settings.maxSa;
  // With maxSa = 5 each list has entries 0 to 5; a negative maxSa still leaves entry 0, and the
  // unit loops do not run.
  const size_t entries = static_cast<size_t>(std::max(units, 0)) + 1;
  SampleState state;
  state.speciesPerUnit.assign(entries, 0.0f);
  state.individualsPerUnit.assign(entries, 0.0f);
  state.alphaPerUnit.assign(entries, 0.0f);
  state.species.reserve(static_cast<size_t>(std::max(species, 0)));
  for (int32_t s = 1; s <= species; ++s) {
    AggregateSamples(settings, grid, layout, table, s);
    SpeciesUnitCounts& row = state.species.emplace_back();
    row.speciesNumber = static_cast<int64_t>(table[s].SpeNo);
    row.unitCounts.assign(entries, 0);
    for (int32_t j = 1; j <= units; ++j) {
      const int32_t count = layout.SampleCount(s, j);
      const auto unit = static_cast<size_t>(j);
      row.unitCounts[unit] = count;
      if (count > 0) state.speciesPerUnit[unit] += 1.0f;
      state.individualsPerUnit[unit] += static_cast<float>(count);
    }
  }
  // Alpha needs the finished sums of a unit, so it waits until every species is in.
  for (int32_t j = 1; j <= units; ++j) {
    const auto unit = static_cast<size_t>(j);
    state.alphaPerUnit[unit] = SampleUnitAlpha(state.speciesPerUnit[unit], state.individualsPerUnit[unit]);
  }
  return state;
}

}  // namespace varokin
