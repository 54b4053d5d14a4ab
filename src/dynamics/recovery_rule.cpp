/*
 * Compares the cell's size with the mainland capacity, or with the total kept for the cleared or
 * halved cell; other cells and studies get false.
 */
#include "dynamics/recovery_rule.h"

#include "dynamics/mainland.h"
#include "dynamics/succession.h"

namespace varokin {

bool SkipsCompensatingDeath(const RunSettings& settings, const MainlandMatrix& mainland, const CellGrid& grid,
                            const DynamicsRun& run, int32_t x, int32_t y) {
  if (settings.Succ == StudyMode::main) {
    if (IsMainlandCell(settings, x, y)) return false;
    // Equality still spares: at capacity 50, a cell of 50 skips the death and one of 51 does not.
    return mainland.Capacity(x, y) >= grid.CellTotal(x, y);
  }
  if (settings.Succ == StudyMode::succ) {
    const int64_t size = grid.CellTotal(x, y);
    if (x == kClearedCell.x && y == kClearedCell.y) return run.ClearedTotal >= size;
    if (x == kHalvedCell.x && y == kHalvedCell.y) return run.HalvedTotal >= size;
  }
  return false;
}

}  // namespace varokin
