/*
 * Allocates the arrays of one set and, at its end, returns the species table's rows to the pool.
 */
#include "session/set_state.h"

#include "community/set_arrays.h"

namespace varokin {

// CheckSetArrays runs as an argument, hence before the other constructor allocates; its result
// becomes the species capacity.
SetState::SetState(const RunSettings& settings, SpeciesPool& pool)
    : SetState(settings, CheckSetArrays(settings, pool.TotalIndividuals), pool) {}

SetState::SetState(const RunSettings& settings, int32_t speciesCapacity, SpeciesPool& pool) : pool_(pool) {
  grid.Allocate(speciesCapacity, settings.Areal);
  layout.Allocate(settings.Areal, speciesCapacity, settings.maxSa);
  habitat.Allocate(settings.Areal);
  pool_.table.Allocate(speciesCapacity);
}

SetState::~SetState() {
  pool_.table.Release();
  pool_.RowsAssigned = 0;
  pool_.MinTarget = 0.0f;
  pool_.Biomass = 0.0f;
  pool_.SampleBiomass = 0.0f;
}

}  // namespace varokin
