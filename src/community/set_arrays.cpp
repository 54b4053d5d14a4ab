#include "community/set_arrays.h"

#include <string>

#include "base/program_end.h"
#include "community/memory_budget.h"
#include "io/field_format.h"

namespace varokin {

void ReportPool(RunState& state) {
  state.console.FreeLine("Number of species: " + FreeInt(state.settings.Species) +
                         "; Number of individuals: " + FreeInt(state.pool.TotalIndividuals));
}

void AllocateSetArrays(RunState& state) {
  const RunSettings& p = state.settings;
  const int64_t capacity = int64_t{p.Species} + kRankOrderRows + p.maxSa;
  // The rows are Species + 5000 + maxSa; the message names both values.
  const std::string rows = std::to_string(capacity) + " species rows (Species " + std::to_string(p.Species) +
                           ", maxSa " + std::to_string(p.maxSa) + ")";
  if (capacity > INT32_MAX) {
    state.console.FreeLine("Not enough memory for the species table: " + rows);
    FinalEnd();
  }
  const int32_t speciesCapacity = static_cast<int32_t>(capacity);
  const std::string areal = "Areal " + std::to_string(p.Areal);

  // Every array is weighed before the first is allocated, so a set that
  // cannot have them all allocates none.
  MemoryBudget budget(state, PhysicalMemoryBytes());
  budget.Take(CellGrid::StorageBytes(speciesCapacity, p.Areal, static_cast<double>(state.pool.TotalIndividuals)),
              "the cell grid: " + areal + " with " + rows);
  budget.Take(SampleLayout::UnitStorageBytes(p.Areal, p.maxSa), "the sample unit cells: " + areal);
  budget.Take(SampleLayout::CountStorageBytes(speciesCapacity, p.maxSa),
              "the sample counts: maxSa " + std::to_string(p.maxSa) + " with " + rows);
  budget.Take(HabitatGrid::StorageBytes(p.Areal), "the habitat grid: " + areal);
  budget.Take(SpeciesTable::StorageBytes(speciesCapacity), "the species table: " + rows);

  state.pool.SpeciesCapacity = speciesCapacity;
  state.grid.Allocate(speciesCapacity, p.Areal);
  state.layout.Allocate(p.Areal, speciesCapacity, p.maxSa);
  state.habitat.Allocate(p.Areal);
  state.pool.table.Allocate(speciesCapacity);
}

void ReleaseSetArrays(RunState& state) {
  state.grid.Release();
  state.layout.Release();
  state.habitat.Release();
  state.pool.table.Release();
  state.pool.SpeciesCapacity = 0;
}

void WriteSampleSpeciesHeading(RunState& state) {
  state.files.sample.Line(A("SpeNo", 5) + X(1) + A("Weight", 15) + X(1) + A("Ind", 15) + X(1) + A("Density", 15) +
                          X(1) + A("StDev", 15) + X(1) + A("log2Dens", 15) + X(1) + A("Lloyd", 15) + X(1) +
                          A("Density boundary", 20) + X(1) + A("Genus", 5) + X(1) + A("Family", 6));
}

}  // namespace varokin
