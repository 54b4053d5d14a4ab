/*
 * Recounts a cell grid from its entries and compares the sums with the totals the grid keeps.
 * Cells are checked one by one; species and grid sums are compared only after the last cell. The
 * first mismatch is returned as text, with which verifying builds end the process.
 */
#include "base/grid_invariants.h"

#include <optional>
#include <vector>

#include "base/invariant_check.h"

namespace varokin {

namespace {

std::string CellName(int32_t x, int32_t y) { return "cell (" + std::to_string(x) + ", " + std::to_string(y) + ")"; }

}  // namespace

std::optional<std::string> BrokenGridInvariant(const CellGrid& grid, int32_t speciesInUse) {
  const int32_t capacity = grid.SpeciesCapacity();
  std::vector<int64_t> speciesTotals(static_cast<size_t>(capacity) + 1, 0);
  int64_t gridTotal = 0;
  for (int32_t x = 1; x <= grid.Areal(); ++x) {
    for (int32_t y = 1; y <= grid.Areal(); ++y) {
      int64_t cellTotal = 0;
      // Starting from 0 makes a row below 1 fail the order test, as does a repeated row: 3 after
      // 3.
      int32_t previous = 0;
      size_t held = 0;
      std::optional<std::string> broken;
      grid.ForEachEntry(x, y, [&](const CellEntry& entry) {
        // The visit cannot be stopped early, so later entries are skipped to keep the first
        // description.
        if (broken) return;
        const std::string at = CellName(x, y) + ", species row " + std::to_string(entry.species);
        if (entry.species <= previous) {
          broken = at + ": entries out of species order";
        } else if (entry.species > speciesInUse || entry.species > capacity) {
          broken = at + ": a row not in use holds individuals";
        } else if (entry.count <= 0) {
          broken = at + ": an entry of " + std::to_string(entry.count) + " individuals";
        }
        previous = entry.species;
        cellTotal += entry.count;
        ++held;
        // An entry beyond the capacity, though already marked broken, still gets here and must not
        // index past the sums.
        if (entry.species <= capacity) speciesTotals[static_cast<size_t>(entry.species)] += entry.count;
      });
      if (broken) return broken;
      if (cellTotal != grid.CellTotal(x, y)) return CellName(x, y) + ": total differs from its entries";
      if (held != grid.SpeciesIn(x, y)) return CellName(x, y) + ": number of species differs from its entries";
      gridTotal += cellTotal;
    }
  }
  // Goes past speciesInUse: with 7 of 10 rows in use, rows 8 to 10 must total 0.
  for (int32_t s = 1; s <= capacity; ++s) {
    if (speciesTotals[static_cast<size_t>(s)] != grid.SpeciesTotal(s)) {
      return "species row " + std::to_string(s) + ": total differs from its entries";
    }
  }
  if (gridTotal != grid.GridTotal()) return "grid total differs from its entries";
  return std::nullopt;
}

void VerifyGrid(const CellGrid& grid, int32_t speciesInUse) {
  if constexpr (kVerifyInvariants) {
    if (const std::optional<std::string> broken = BrokenGridInvariant(grid, speciesInUse)) {
      EndOnBrokenInvariant("Cell grid", *broken);
    }
  }
}

}  // namespace varokin
