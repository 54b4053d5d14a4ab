// The invariants of the cell grid that the engines rely on: every cell's
// entries in increasing species order, none with a count of 0 or less, none
// of a species row beyond those in use, the cell, species and grid totals
// equal to the sums of the entries, and each cell's number of species that
// of its entries.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/cell_grid.h"

namespace varokin {

// The first invariant that does not hold, described, or nothing when all
// hold. speciesInUse: the species rows of the set (Species); rows above it
// must hold nobody.
std::optional<std::string> BrokenGridInvariant(const CellGrid& grid, int32_t speciesInUse);

// In builds that verify invariants (debug builds, or the VAROKIN_VERIFY
// option), ends the process with the description of a broken invariant;
// in other builds it does nothing.
void VerifyGrid(const CellGrid& grid, int32_t speciesInUse);

}  // namespace varokin
