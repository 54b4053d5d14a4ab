#include "dynamics/recovery_rule.h"

#include "dynamics/mainland.h"
#include "dynamics/succession.h"

namespace varokin {

bool SkipsCompensatingDeath(const RunState& state, const DynamicsRun& run, int32_t x, int32_t y) {
  const RunSettings& settings = state.settings;
  if (settings.Succ == StudyMode::main) {
    if (IsMainlandCell(state, x, y)) return false;
    return state.mainland.Capacity(x, y) >= state.grid.CellTotal(x, y);
  }
  if (settings.Succ == StudyMode::succ) {
    const int64_t size = state.grid.CellTotal(x, y);
    if (x == kClearedCell.x && y == kClearedCell.y) return run.ClearedTotal >= size;
    if (x == kHalvedCell.x && y == kHalvedCell.y) return run.HalvedTotal >= size;
  }
  return false;
}

}  // namespace varokin
