#include "community/set_arrays.h"

#include <string>

#include "base/cell_grid.h"
#include "base/habitat_grid.h"
#include "base/program_end.h"
#include "base/sample_layout.h"
#include "base/species_table.h"
#include "community/memory_budget.h"
#include "io/field_format.h"

namespace varokin {

void ReportPool(Console& console, const RunSettings& settings, int64_t totalIndividuals) {
  console.FreeLine("Number of species: " + FreeInt(settings.Species) +
                   "; Number of individuals: " + FreeInt(totalIndividuals));
}

int32_t CheckSetArrays(Console& console, const RunSettings& p, int64_t totalIndividuals) {
  const int64_t capacity = int64_t{p.Species} + kRankOrderRows + p.maxSa;
  // The rows are Species + 5000 + maxSa; the message names both values.
  const std::string rows = std::to_string(capacity) + " species rows (Species " + std::to_string(p.Species) +
                           ", maxSa " + std::to_string(p.maxSa) + ")";
  if (capacity > INT32_MAX) {
    console.FreeLine("Not enough memory for the species table: " + rows);
    FinalEnd();
  }
  const int32_t speciesCapacity = static_cast<int32_t>(capacity);
  const std::string areal = "Areal " + std::to_string(p.Areal);

  // Every array is weighed before the first is allocated, so a set that
  // cannot have them all allocates none.
  MemoryBudget budget(console, PhysicalMemoryBytes());
  budget.Take(CellGrid::StorageBytes(speciesCapacity, p.Areal, static_cast<double>(totalIndividuals)),
              "the cell grid: " + areal + " with " + rows);
  budget.Take(SampleLayout::UnitStorageBytes(p.Areal, p.maxSa), "the sample unit cells: " + areal);
  budget.Take(SampleLayout::CountStorageBytes(speciesCapacity, p.maxSa),
              "the sample counts: maxSa " + std::to_string(p.maxSa) + " with " + rows);
  budget.Take(HabitatGrid::StorageBytes(p.Areal), "the habitat grid: " + areal);
  budget.Take(SpeciesTable::StorageBytes(speciesCapacity), "the species table: " + rows);

  return speciesCapacity;
}

}  // namespace varokin
