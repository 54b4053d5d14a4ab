#include "dynamics/dispersal.h"

#include <cmath>

namespace varokin {

namespace {

int32_t UniformCoordinate(int32_t areal, RandomStream& random) {
  return static_cast<int32_t>(static_cast<float>(areal) * random.Uniform()) + 1;
}

// The nearest whole displacement, halves away from zero, of a Gaussian step
// whose standard deviation is the side of the grid.
int64_t GaussianCoordinate(int32_t areal, RandomStream& random, int32_t from) {
  return from + std::llround(static_cast<double>(areal) * random.Gauss());
}

// ChooseOtherCell; sourceTrials is the trial counter of the source form,
// null in the destination form.
std::optional<Cell> ChooseOtherCell(const RunSettings& settings, RandomStream& random, int32_t X, int32_t Y,
                                    int64_t* sourceTrials) {
  const int32_t areal = settings.Areal;
  const int64_t trialBound = 100 * static_cast<int64_t>(areal) * areal;
  for (;;) {
    Cell cell;
    if (settings.Disp >= 1.0f) {
      cell = UniformCell(areal, random);
    } else {
      if (sourceTrials != nullptr && ++*sourceTrials > trialBound) return std::nullopt;
      const int64_t cx = GaussianCoordinate(areal, random, X);
      if (cx < 1 || cx > areal) continue;
      int64_t cy = GaussianCoordinate(areal, random, Y);
      while (cy < 1 || cy > areal) cy = GaussianCoordinate(areal, random, Y);
      cell = Cell{static_cast<int32_t>(cx), static_cast<int32_t>(cy)};
    }
    if (cell.x != X || cell.y != Y) return cell;
  }
}

}  // namespace

Cell UniformCell(int32_t areal, RandomStream& random) {
  const int32_t x = UniformCoordinate(areal, random);
  return Cell{x, UniformCoordinate(areal, random)};
}

Cell ChooseDestination(const RunSettings& settings, RandomStream& random, int32_t X, int32_t Y) {
  return *ChooseOtherCell(settings, random, X, Y, nullptr);
}

std::optional<Cell> ChooseSource(const RunSettings& settings, RandomStream& random, int32_t X, int32_t Y,
                                 int64_t& trials) {
  return ChooseOtherCell(settings, random, X, Y, &trials);
}

}  // namespace varokin
