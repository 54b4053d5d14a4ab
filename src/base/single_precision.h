// Elementary functions of single-precision values: computed in double and
// rounded to float, so every machine gives the same bits.
#pragma once

#include <cmath>

namespace varokin {

inline float Ln(float x) { return static_cast<float>(std::log(static_cast<double>(x))); }
inline float Exp(float x) { return static_cast<float>(std::exp(static_cast<double>(x))); }
inline float Sqrt(float x) { return static_cast<float>(std::sqrt(static_cast<double>(x))); }
inline float Atan(float x) { return static_cast<float>(std::atan(static_cast<double>(x))); }
inline float Power(float x, int n) { return static_cast<float>(std::pow(static_cast<double>(x), n)); }

// log2 x as the program defines it: ln x divided by the single-precision
// constant 0.6931472.
inline float Log2(float x) { return Ln(x) / 0.6931472f; }

}  // namespace varokin
