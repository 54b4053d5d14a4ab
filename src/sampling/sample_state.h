// The sample state: every species' individuals in every sample unit of the
// set's design, on the grid as it stands, and the species, individuals and
// Fisher's alpha of each unit.
#pragma once

#include <cstdint>
#include <vector>

#include "base/cell_grid.h"
#include "base/run_settings.h"
#include "base/sample_layout.h"
#include "base/species_table.h"

namespace varokin {

struct SpeciesUnitCounts {
  int64_t speciesNumber = 0;
  std::vector<int32_t> unitCounts;  // units 1 .. maxSa (index 0 unused)
};

// Per-unit lists are indexed 1 .. maxSa (index 0 unused).
struct SampleState {
  std::vector<SpeciesUnitCounts> species;  // species rows 1 .. Species, in row order
  std::vector<float> speciesPerUnit;       // S: species with an individual in the unit
  std::vector<float> individualsPerUnit;   // N
  std::vector<float> alphaPerUnit;         // Fisher's alpha of the unit
};

// Aggregates the samples of species rows 1 .. species (leaving their sample
// counts and SampledInd as the aggregation gives them) and measures the
// units.
SampleState MeasureSampleState(const RunSettings& settings, int32_t species, const CellGrid& grid, SampleLayout& layout,
                               SpeciesTable& table);

}  // namespace varokin
