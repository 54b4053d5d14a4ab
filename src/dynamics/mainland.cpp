#include "dynamics/mainland.h"

#include <algorithm>
#include <cmath>

namespace varokin {

namespace {

// Cell (1, 1) gets trunc(capacity x abundance) individuals of a species,
// kept within what a count can hold: never below 0 (a negative capacity)
// nor above 2^31 - 1.
int32_t MainlandCount(int32_t capacity, float abundance) {
  const float value = std::trunc(static_cast<float>(capacity) * abundance);
  if (!(value > 0.0f)) return 0;
  if (value >= 2147483648.0f) return 2147483647;
  return static_cast<int32_t>(value);
}

}  // namespace

bool IsMainlandCell(const RunSettings& settings, int32_t x, int32_t y) {
  return x == 1 && y == 1 && settings.Succ == StudyMode::main;
}

void MainlandSetup(DynamicsWorld& world, DynamicsRun& run) {
  run.SuccessionTime = 0.0f;
  const int32_t species = world.species;
  const int32_t areal = world.settings.Areal;
  for (int32_t s = 1; s <= species; ++s) {
    for (int32_t x = 1; x <= areal; ++x) {
      for (int32_t y = 1; y <= areal; ++y) world.grid.Set(s, x, y, 0);
    }
  }
  const int32_t capacity = world.mainland.Capacity(1, 1);
  const auto& ranks = world.pool.RankOrderTable;
  for (int32_t s = 1; s <= species; ++s) {
    // Species beyond the rank-order table have no abundance.
    const float abundance = s < static_cast<int32_t>(ranks.size()) ? ranks[static_cast<size_t>(s)].abundance : 0.0f;
    world.grid.Set(s, 1, 1, MainlandCount(capacity, abundance));
  }
}

}  // namespace varokin
