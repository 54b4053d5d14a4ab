/*
 * Disturbs two fixed cells once per run: ClearingDue tests a threshold that ClearingEvent resets
 * to 0, so the test cannot succeed again.
 */
#include "dynamics/succession.h"

namespace varokin {

namespace {

constexpr float kRemovalProbability = 0.5f;

// Only the upper bound needs testing, as both cells are constants: with Areal 2, cell (2, 2)
// counts and (3, 3) does not.
bool OnGrid(const RunSettings& settings, Cell cell) { return cell.x <= settings.Areal && cell.y <= settings.Areal; }

}  // namespace

bool ClearingDue(const RunSettings& settings, const DynamicsRun& run) {
  return settings.Succ == StudyMode::succ && run.SuccessionTime != 0.0f &&
         static_cast<float>(run.IndividualsHandled) >= run.SuccessionTime;
}

void ClearingEvent(const RunSettings& settings, int32_t species, RandomStream& random, CellGrid& grid,
                   DynamicsRun& run) {
  run.SuccessionTime = 0.0f;
  run.ClearedTotal = 0;
  run.HalvedTotal = 0;
  const bool cleared = OnGrid(settings, kClearedCell);
  const bool halved = OnGrid(settings, kHalvedCell);
  for (int32_t s = 1; s <= species; ++s) {
    // Both totals are added up before the cells are changed, so they hold the former sizes.
    if (cleared) run.ClearedTotal += grid.Count(s, kClearedCell.x, kClearedCell.y);
    if (halved) run.HalvedTotal += grid.Count(s, kHalvedCell.x, kHalvedCell.y);
    if (cleared) grid.Set(s, kClearedCell.x, kClearedCell.y, 0);
    // Species absent from the cell use no draw. A draw of 0.7 removes all of a species'
    // individuals there; exactly 0.5 keeps them.
    if (halved && grid.Count(s, kHalvedCell.x, kHalvedCell.y) > 0 && random.Uniform() > kRemovalProbability) {
      grid.Set(s, kHalvedCell.x, kHalvedCell.y, 0);
    }
  }
}

}  // namespace varokin
