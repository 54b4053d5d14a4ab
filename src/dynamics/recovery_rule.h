// The recovery rule of the mainland and succession studies: a cell that has
// just received an immigrant is spared the compensating death while it holds
// no more than its capacity (mainland) or its size before the clearing
// (succession), so that it grows back by immigration.
#pragma once

#include <cstdint>

#include "base/cell_grid.h"
#include "base/mainland_matrix.h"
#include "base/run_settings.h"
#include "dynamics/run_counters.h"

namespace varokin {

// The size compared is the cell's current number of individuals, the new
// arrival included.
bool SkipsCompensatingDeath(const RunSettings& settings, const MainlandMatrix& mainland, const CellGrid& grid,
                            const DynamicsRun& run, int32_t x, int32_t y);

}  // namespace varokin
