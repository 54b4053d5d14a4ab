// Fixed-field and free-format writing of numbers and texts: the one place that
// turns values into the characters of console lines and result files.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace varokin {

// Iw: integer right-aligned in w characters; w asterisks when it does not fit.
std::string I(int64_t value, int w);

// Iw of a real value truncated toward zero (species numbers, counts held
// as reals); w asterisks when it is not finite or does not fit.
std::string ITrunc(double value, int w);

// Fw.d: real rounded to d decimals (exact binary value, ties to even),
// right-aligned in w characters. The zero before the point is dropped when the
// field has no room for it; w asterisks when the value does not fit.
std::string F(double value, int w, int d);

// Aw: text right-aligned in w characters, or its first w characters.
std::string A(std::string_view text, int w);

// nX: n blanks.
std::string X(int n);

// Free-format number fields: integers in 12 characters, single-precision
// reals in the 15-character general form with 7 significant digits.
std::string FreeInt(int64_t value);
std::string FreeReal(float value);

}  // namespace varokin
