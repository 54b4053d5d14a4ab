// Numbers of individuals that may outgrow 32 bits: a real count truncated
// toward zero into 64 bits, and running totals that stop at the 64-bit
// limits instead of wrapping.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace varokin {

// trunc(value) as a 64-bit count; a value beyond the 64-bit range gives the
// nearest limit, and a value that is not a number gives 0. Results that may
// pass the 32-bit range are printed as asterisks when too wide for their
// field.
inline int64_t TruncatedCount(long double value) {
  if (std::isnan(value)) return 0;
  constexpr long double kLimit = 0x1p63L;
  if (value >= kLimit) return std::numeric_limits<int64_t>::max();
  if (value <= -kLimit) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(std::trunc(value));
}

// total + value, held at the 64-bit limits.
inline int64_t AddCounts(int64_t total, int64_t value) {
  int64_t sum = 0;
  if (!__builtin_add_overflow(total, value, &sum)) return sum;
  return value > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

}  // namespace varokin
