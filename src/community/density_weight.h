// The density-weight distribution of a generated community: the expected
// number of individuals of a species from its body weight, and the count
// that a fluctuation factor makes of it.
#pragma once

#include <optional>

#include "base/run_settings.h"

namespace varokin {

// The expected number d of individuals of a species of weight w under the
// distribution named by DWD, before fluctuation; empty for an unknown DWD.
std::optional<float> ExpectedNumber(const RunSettings& p, float w);

// The count n from d and the fluctuation factor f: on the logarithmic scale
// when the scale draw u is at most Dfluc, otherwise on the linear scale.
// A whole number held as a real, since it may pass 32 bits.
double FluctuatedCount(const RunSettings& p, float d, double f, double u);

}  // namespace varokin
