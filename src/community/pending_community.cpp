// Construction stages not built yet: each does nothing, so a set runs
// through them without output of its own. The per-set arrays are sized, so
// the later stages find them.
#include "community/distribution_file.h"
#include "community/mainland_matrix.h"
#include "community/placement.h"
#include "community/set_arrays.h"
#include "community/species_assignment.h"
#include "sampling/sample_units.h"

namespace varokin {

bool IsAssemblageName(const std::string& name) { return name.rfind("Ass", 0) == 0 || name.rfind("ass", 0) == 0; }
void ReadNextAssemblageLine(RunState&) {}
void ReadDistribution(RunState&) {}
void ReadMainlandMatrix(RunState&) {}
void ReportPool(RunState&) {}
void AllocateSetArrays(RunState& state) {
  const RunSettings& s = state.settings;
  state.pool.SpeciesCapacity = s.Species + kRankOrderRows + s.maxSa;
  state.pool.table.Allocate(state.pool.SpeciesCapacity);
  state.grid.Allocate(state.pool.SpeciesCapacity, s.Areal);
  state.layout.Allocate(s.Areal, state.pool.SpeciesCapacity, s.maxSa);
  state.habitat.Allocate(s.Areal);
}
void ReleaseSetArrays(RunState&) {}
void WriteSampleSpeciesHeading(RunState&) {}
bool AssignSpecies(RunState&) { return true; }
void WriteSpeciesTableHeading(RunState&) {}
void PlaceIndividuals(RunState&) {}
void WriteSpeciesTableRows(RunState&) {}
void LayOutSampleUnits(RunState&) {}
void RedrawWindowOffset(RunState&) {}
void AggregateSamples(RunState&, int32_t) {}

}  // namespace varokin
