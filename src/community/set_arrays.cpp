/*
 * Works out what the arrays of a set would take in memory and decides whether the set can run,
 * without allocating anything itself. One list of arrays with their sizes feeds both the check,
 * which throws, and the estimate, which returns a number, so the two count the same bytes. The
 * number of species rows is computed first because several sizes depend on it.
 */
#include "community/set_arrays.h"

#include <limits>
#include <string>
#include <vector>

#include "base/cell_grid.h"
#include "base/habitat_grid.h"
#include "base/sample_layout.h"
#include "base/species_table.h"
#include "community/memory_budget.h"
#include "io/failure.h"
#include "io/field_format.h"

namespace varokin {

void ReportPool(Console& console, const RunSettings& settings, int64_t totalIndividuals) {
  console.FreeLine("Number of species: " + FreeInt(settings.Species) +
                   "; Number of individuals: " + FreeInt(totalIndividuals));
}

namespace {

// One array of a set and the bytes it takes.
struct SetArray {
  // A double, so very large sizes can be summed without integer overflow.
  double bytes;
  std::string what;  // named as the memory message names it
};

// The first operand is widened so the whole sum is done in 64 bits and can be compared with
// INT32_MAX afterwards. Species 100 with maxSa 10 gives 5110.
int64_t SpeciesRows(const RunParameters& p) { return int64_t{p.Species} + kRankOrderRows + p.maxSa; }

// The order matters to the user: the budget is cumulative, so the array named in a failure is the
// first that no longer fits beside those listed before it.
std::vector<SetArray> SetArrays(const RunParameters& p, int32_t speciesCapacity, int64_t totalIndividuals) {
  // The rows are Species + 5000 + maxSa; the message names both values.
  const std::string rows = std::to_string(speciesCapacity) + " species rows (Species " + std::to_string(p.Species) +
                           ", maxSa " + std::to_string(p.maxSa) + ")";
  const std::string areal = "Areal " + std::to_string(p.Areal);
  return {
      {CellGrid::StorageBytes(speciesCapacity, p.Areal, static_cast<double>(totalIndividuals)),
       "the cell grid: " + areal + " with " + rows},
      {SampleLayout::UnitStorageBytes(p.Areal, p.maxSa), "the sample unit cells: " + areal},
      {SampleLayout::CountStorageBytes(speciesCapacity, p.maxSa),
       "the sample counts: maxSa " + std::to_string(p.maxSa) + " with " + rows},
      {HabitatGrid::StorageBytes(p.Areal), "the habitat grid: " + areal},
      {SpeciesTable::StorageBytes(speciesCapacity), "the species table: " + rows},
  };
}

}  // namespace

int32_t CheckSetArrays(const RunSettings& p, int64_t totalIndividuals) {
  const int64_t capacity = SpeciesRows(p);
  // Tested before the narrowing below, which would not preserve a larger count.
  if (capacity > INT32_MAX) {
    throw Failure("Not enough memory for the species table: " + std::to_string(capacity) + " species rows (Species " +
                  std::to_string(p.Species) + ", maxSa " + std::to_string(p.maxSa) + ")");
  }
  const auto speciesCapacity = static_cast<int32_t>(capacity);
  // Every array is weighed before the first is allocated, so a set that
  // cannot have them all allocates none.
  MemoryBudget budget(PhysicalMemoryBytes());
  // With a limit of 8 GB, a cell grid of 5 GB followed by unit cells of 4 GB fails on the second,
  // though either would fit alone.
  for (const SetArray& array : SetArrays(p, speciesCapacity, totalIndividuals)) budget.Take(array.bytes, array.what);
  return speciesCapacity;
}

double SetArraysBytes(const RunParameters& p, int64_t totalIndividuals) {
  const int64_t capacity = SpeciesRows(p);
  // Where the check would throw for too many rows, the estimate answers infinity, which exceeds
  // every finite limit it is compared with.
  if (capacity > INT32_MAX) return std::numeric_limits<double>::infinity();
  double bytes = 0.0;
  for (const SetArray& array : SetArrays(p, static_cast<int32_t>(capacity), totalIndividuals)) bytes += array.bytes;
  return bytes;
}

}  // namespace varokin
