// Truncation toward zero of a real into 64 bits, for results that may pass
// the 32-bit range (and are printed as asterisks when too wide for their
// field). A value beyond the 64-bit range gives its end, NaN gives 0.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace varokin {

inline int64_t SaturatingTrunc(long double value) {
  if (std::isnan(value)) return 0;
  if (value >= 9.2233720368547758e18L) return std::numeric_limits<int64_t>::max();
  if (value <= -9.2233720368547758e18L) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(value);
}

}  // namespace varokin
