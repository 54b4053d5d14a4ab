// Fisher's alpha: the root of S = alpha ln(1 + N / alpha), found on a grid
// refined by decades down to steps of 0.01.
#pragma once

#include <cstdint>

namespace varokin {

// Alpha of a community of S species and N individuals; 1000 when N <= S,
// where no root exists. At x = 0 the search evaluates x = 0.01.
float FisherAlpha(int32_t S, float N);

// Alpha of one sample unit: 0 without individuals, 1000 when N <= S. At
// a = 0 the search evaluates a = 1, and its start never drops below 0.
float SampleUnitAlpha(float S, float N);

}  // namespace varokin
