#include "dynamics/dispersal.h"

#include <cmath>

namespace varokin {

namespace {

int32_t UniformCoordinate(RunState& state) {
  return static_cast<int32_t>(static_cast<float>(state.settings.Areal) * state.random.Uniform()) + 1;
}

// The nearest whole displacement, halves away from zero, of a Gaussian step
// whose standard deviation is the side of the grid.
int64_t GaussianCoordinate(RunState& state, int32_t from) {
  return from + std::llround(static_cast<double>(state.settings.Areal) * state.random.Gauss());
}

// ChooseOtherCell; sourceTrials is the trial counter of the source form,
// null in the destination form.
std::optional<Cell> ChooseOtherCell(RunState& state, int32_t X, int32_t Y, int64_t* sourceTrials) {
  const int32_t areal = state.settings.Areal;
  const int64_t trialBound = 100 * static_cast<int64_t>(areal) * areal;
  for (;;) {
    Cell cell;
    if (state.settings.Disp >= 1.0f) {
      cell = UniformCell(state);
    } else {
      if (sourceTrials != nullptr && ++*sourceTrials > trialBound) return std::nullopt;
      const int64_t cx = GaussianCoordinate(state, X);
      if (cx < 1 || cx > areal) continue;
      int64_t cy = GaussianCoordinate(state, Y);
      while (cy < 1 || cy > areal) cy = GaussianCoordinate(state, Y);
      cell = Cell{static_cast<int32_t>(cx), static_cast<int32_t>(cy)};
    }
    if (cell.x != X || cell.y != Y) return cell;
  }
}

}  // namespace

Cell UniformCell(RunState& state) {
  const int32_t x = UniformCoordinate(state);
  return Cell{x, UniformCoordinate(state)};
}

Cell ChooseDestination(RunState& state, int32_t X, int32_t Y) { return *ChooseOtherCell(state, X, Y, nullptr); }

std::optional<Cell> ChooseSource(RunState& state, int32_t X, int32_t Y, int64_t& trials) {
  return ChooseOtherCell(state, X, Y, &trials);
}

}  // namespace varokin
