#include "sampling/fisher_alpha.h"

#include <cmath>

#include "base/single_precision.h"

namespace varokin {

namespace {

constexpr float kNoRoot = 1000.0f;

// The decade search shared by both forms. zeroStandIn is the value used in
// place of x = 0; clampStart keeps the start of a decade at 0 or above.
float DecadeSearch(float S, float N, float zeroStandIn, bool clampStart) {
  float start = 0.0f;
  float x = 0.0f;
  for (int k = 6; k >= 1; --k) {
    const float step = static_cast<float>(std::pow(10.0, static_cast<double>(static_cast<float>(k - 3))));
    x = start;
    for (;;) {
      const float at = x == 0.0f ? zeroStandIn : x;
      const float f = (at / S) * Ln(N / at + 1.0f);
      // A step too small to change x ends the decade as if f exceeded 1.
      if (f > 1.0f || x + step == x) break;
      x = x + step;
    }
    start = x - step;
    if (clampStart && start < 0.0f) start = 0.0f;
  }
  return x;
}

}  // namespace

float FisherAlpha(int32_t S, float N) {
  if (N <= static_cast<float>(S)) return kNoRoot;
  return DecadeSearch(static_cast<float>(S), N, 0.01f, false);
}

float SampleUnitAlpha(float S, float N) {
  if (N < 1.0f) return 0.0f;
  if (N <= S) return kNoRoot;
  return DecadeSearch(S, N, 1.0f, true);
}

}  // namespace varokin
