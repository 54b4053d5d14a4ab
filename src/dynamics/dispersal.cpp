#include "dynamics/dispersal.h"

#include <cmath>

namespace varokin {

namespace {

int32_t UniformCoordinate(int32_t areal, RandomStream& random) {
  return static_cast<int32_t>(static_cast<float>(areal) * random.Uniform()) + 1;
}

// The nearest whole displacement, halves away from zero, of a Gaussian step
// of standard deviation sd.
int64_t GaussianCoordinate(double sd, RandomStream& random, int32_t from) {
  return from + std::llround(sd * random.Gauss());
}

// UniformCell, inline in the source search, which draws many cells.
inline Cell DrawUniformCell(int32_t areal, RandomStream& random) {
  const int32_t x = UniformCoordinate(areal, random);
  return Cell{x, UniformCoordinate(areal, random)};
}

// ChooseOtherCell; sourceTrials is the trial counter of the source form,
// null in the destination form. A cell that accept(cell) refuses sends the
// choice back to its start, as the partner's own cell does.
template <class Accept>
std::optional<Cell> ChooseOtherCell(const RunSettings& settings, RandomStream& random, int32_t X, int32_t Y,
                                    int64_t* sourceTrials, Accept accept) {
  const int32_t areal = settings.Areal;
  if (settings.Disp >= 1.0f) {
    for (;;) {
      const Cell cell = DrawUniformCell(areal, random);
      if ((cell.x != X || cell.y != Y) && accept(cell)) return cell;
    }
  }
  const int64_t trialBound = 100 * static_cast<int64_t>(areal) * areal;
  const double sd = settings.DispSD ? static_cast<double>(*settings.DispSD) : static_cast<double>(areal);
  for (;;) {
    if (sourceTrials != nullptr && ++*sourceTrials > trialBound) return std::nullopt;
    const int64_t cx = GaussianCoordinate(sd, random, X);
    if (cx < 1 || cx > areal) continue;
    int64_t cy = GaussianCoordinate(sd, random, Y);
    while (cy < 1 || cy > areal) cy = GaussianCoordinate(sd, random, Y);
    const Cell cell{static_cast<int32_t>(cx), static_cast<int32_t>(cy)};
    if ((cell.x != X || cell.y != Y) && accept(cell)) return cell;
  }
}

bool AnyCell(Cell) { return true; }

}  // namespace

Cell UniformCell(int32_t areal, RandomStream& random) { return DrawUniformCell(areal, random); }

Cell ChooseDestination(const RunSettings& settings, RandomStream& random, int32_t X, int32_t Y) {
  return *ChooseOtherCell(settings, random, X, Y, nullptr, AnyCell);
}

std::optional<Cell> ChooseSource(const RunSettings& settings, RandomStream& random, int32_t X, int32_t Y,
                                 int64_t& trials) {
  return ChooseOtherCell(settings, random, X, Y, &trials, AnyCell);
}

std::optional<Cell> ChooseOccupiedSource(const RunSettings& settings, RandomStream& random, int32_t X, int32_t Y,
                                         int64_t& trials, const CellGrid& grid, std::optional<Cell>& passed) {
  passed.reset();
  return ChooseOtherCell(settings, random, X, Y, &trials, [&grid, &passed](Cell cell) {
    if (grid.Occupied(cell.x, cell.y)) return true;
    passed = cell;
    return false;
  });
}

}  // namespace varokin
