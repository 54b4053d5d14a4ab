#include "dynamics/succession.h"

#include "results/succession_file.h"

namespace varokin {

namespace {

constexpr float kRemovalProbability = 0.5f;

bool OnGrid(const RunState& state, Cell cell) {
  return cell.x <= state.settings.Areal && cell.y <= state.settings.Areal;
}

}  // namespace

bool ClearingDue(const RunState& state, const DynamicsRun& run) {
  return state.settings.Succ == StudyMode::succ && run.SuccessionTime != 0.0f &&
         static_cast<float>(run.IndividualsHandled) >= run.SuccessionTime;
}

void ClearingEvent(RunState& state, DynamicsRun& run) {
  run.SuccessionTime = 0.0f;
  run.ClearedTotal = 0;
  run.HalvedTotal = 0;
  const bool cleared = OnGrid(state, kClearedCell);
  const bool halved = OnGrid(state, kHalvedCell);
  CellGrid& grid = state.grid;
  for (int32_t s = 1; s <= state.settings.Species; ++s) {
    if (cleared) run.ClearedTotal += grid.Count(s, kClearedCell.x, kClearedCell.y);
    if (halved) run.HalvedTotal += grid.Count(s, kHalvedCell.x, kHalvedCell.y);
    if (cleared) grid.Set(s, kClearedCell.x, kClearedCell.y, 0);
    if (halved && grid.Count(s, kHalvedCell.x, kHalvedCell.y) > 0 && state.random.Uniform() > kRemovalProbability) {
      grid.Set(s, kHalvedCell.x, kHalvedCell.y, 0);
    }
  }
  WriteStudyStart(state, "Start succession");
}

}  // namespace varokin
