#include "sampling/random_unit_order.h"

#include <utility>

namespace varokin {

namespace {

// Exchanges units a and b in the sample counts of species 1 .. Species.
void SwapSampleUnits(RunState& state, int32_t a, int32_t b) {
  if (a == b) return;
  for (int32_t s = 1; s <= state.settings.Species; ++s) {
    std::swap(state.layout.SampleCount(s, a), state.layout.SampleCount(s, b));
  }
}

// A unit among 1 .. n - 1 (always 1 for n <= 2).
int32_t DrawUnit(RunState& state, int32_t n) {
  return static_cast<int32_t>(static_cast<float>(n - 1) * state.random.Uniform()) + 1;
}

}  // namespace

void ShuffleSampleUnits(RunState& state, int32_t n) {
  for (int32_t swap = 1; swap <= state.settings.maxSa; ++swap) {
    const int32_t a = DrawUnit(state, n);
    const int32_t b = DrawUnit(state, n);
    SwapSampleUnits(state, a, b);
  }
}

}  // namespace varokin
