/*
 * Turns pairs of uniform draws into normal deviates and takes a starting seed from the system
 * clock.
 */
#include "base/random_stream.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <random>

namespace varokin {

double RandomStream::Gauss() {
  // Starting at 0 forces a first draw; a drawn 0 is rejected because its logarithm is infinite.
  float u1 = 0.0f;
  while (u1 < kLeastFirstDraw) u1 = Uniform();
  const double r = std::sqrt(-2.0 * std::log(static_cast<double>(u1)));
  const float u2 = Uniform();
  const float angle = 6.28318f * u2;
  const float cosine = static_cast<float>(std::cos(static_cast<double>(angle)));
  return r * static_cast<double>(cosine);
}

int32_t SeedFromClock() {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  std::mt19937_64 clockSeeded(
      static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::microseconds>(now).count()));
  const double u = std::generate_canonical<double, 53>(clockSeeded);
  // The bound keeps the seed below 10^9 even if u is rounded up to 1.
  return static_cast<int32_t>(std::min(u * 1.0e9, 999999999.0));
}

}  // namespace varokin
