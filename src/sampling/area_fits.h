// The species-area and endemics-area fits of one sample size: the power SAR
// (K, z, r2), the exponential SAR s = a + b ln A (a, b, r2) and, for "ind"
// and "oct", the power EAR (K', z', r2).
#pragma once

#include <cstdint>
#include <span>

#include "base/run_settings.h"
#include "sampling/least_squares.h"

namespace varokin {

// The three fits of a sample size, each intercept (K for a power law),
// slope (z) and r2; a fit that cannot be made stays all 0.
struct AreaFitSet {
  LineFit speciesAreaPower;        // s = K A^z
  LineFit speciesAreaExponential;  // s = a + b ln A
  LineFit endemicsAreaPower;       // e = K' A^z'
};

// curve and endemics are indexed 1 .. n: the species curve of the block
// (accumulation curve or species per unit) and the endemics per unit.
AreaFitSet AreaFits(const RunSettings& settings, int32_t n, std::span<const float> curve,
                    std::span<const int32_t> endemics);

}  // namespace varokin
