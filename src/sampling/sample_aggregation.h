// The individuals of one species in every sample unit of the set's design,
// counted on the grid as it stands.
#pragma once

#include <cstdint>

#include "base/cell_grid.h"
#include "base/run_settings.h"
#include "base/sample_layout.h"
#include "base/species_table.h"

namespace varokin {

// Fills row s of the sample counts and sets SampledInd of species s: the sum
// over the units, or for the nested designs ("seq", "oct") the last unit.
void AggregateSamples(const RunSettings& p, const CellGrid& grid, SampleLayout& layout, SpeciesTable& table, int32_t s);

}  // namespace varokin
