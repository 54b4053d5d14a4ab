#include "dynamics/mainland.h"

#include <algorithm>
#include <cmath>

#include "results/succession_file.h"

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

bool IsMainlandCell(const RunState& state, int32_t x, int32_t y) {
  return x == 1 && y == 1 && state.settings.Succ == StudyMode::main;
}

void MainlandSetup(RunState& state, DynamicsRun& run) {
  run.SuccessionTime = 0.0f;
  const int32_t species = state.settings.Species;
  const int32_t areal = state.settings.Areal;
  for (int32_t s = 1; s <= species; ++s) {
    for (int32_t x = 1; x <= areal; ++x) {
      for (int32_t y = 1; y <= areal; ++y) state.grid.Set(s, x, y, 0);
    }
  }
  const int32_t capacity = state.mainland.Capacity(1, 1);
  const auto& ranks = state.pool.RankOrderTable;
  for (int32_t s = 1; s <= species; ++s) {
    // Species beyond the rank-order table have no abundance.
    const float abundance = s < static_cast<int32_t>(ranks.size()) ? ranks[static_cast<size_t>(s)].abundance : 0.0f;
    state.grid.Set(s, 1, 1, MainlandCount(capacity, abundance));
  }
  WriteStudyStart(state, "Start colonization");
}

}  // namespace varokin
