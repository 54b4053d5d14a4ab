// The species-area and endemics-area fits of one sample size: the power SAR
// (K, z, r2), the exponential SAR s = a + b ln A (a, b, r2) and, for "ind"
// and "oct", the power EAR (K', z', r2).
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "base/run_settings.h"

namespace varokin {

// curve and endemics are indexed 1 .. n: the species curve of the block
// (accumulation curve or species per unit) and the endemics per unit.
// Values that cannot be fitted stay 0.
std::array<float, 9> AreaFits(const RunSettings& settings, int32_t n, std::span<const float> curve,
                              std::span<const int32_t> endemics);

}  // namespace varokin
