/*
 * Builds a number field in two steps: the value becomes text, then the text is set flush right in
 * its width, with asterisks in place of a number that is too long. Texts are cut instead.
 * Free-format reals fill 15 characters in either form, so columns stay aligned. Nothing is kept
 * between calls.
 */
#include "io/field_format.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace varokin {

namespace {

std::string Stars(int w) { return std::string(static_cast<size_t>(w > 0 ? w : 0), '*'); }

std::string RightAlign(const std::string& text, int w) {
  if (static_cast<int>(text.size()) > w) return Stars(w);
  return std::string(static_cast<size_t>(w) - text.size(), ' ') + text;
}

}  // namespace

std::string I(int64_t value, int w) { return RightAlign(std::to_string(value), w); }

std::string ITrunc(double value, int w) {
  // As a double the bound is 2^63; casting a value that large to int64_t would be undefined.
  if (!std::isfinite(value) || std::fabs(value) >= 9223372036854775807.0) return Stars(w);  // beyond 64 bits
  return I(static_cast<int64_t>(std::trunc(value)), w);
}

std::string F(double value, int w, int d) {
  if (!std::isfinite(value)) return Stars(w);
  // %#.*f keeps the point for d = 0; glibc rounds the exact binary value,
  // ties to even, and keeps the sign of a negative value rounding to zero.
  char buffer[400];
  std::snprintf(buffer, sizeof buffer, "%#.*f", d, value);
  std::string text = buffer;
  // In 3 characters with 2 decimals 0.25 becomes .25; in 4 characters -0.25 becomes -.25.
  if (static_cast<int>(text.size()) > w && d > 0) {
    if (text.rfind("0.", 0) == 0) {
      text.erase(0, 1);
    } else if (text.rfind("-0.", 0) == 0) {
      text.erase(1, 1);
    }
  }
  return RightAlign(text, w);
}

std::string A(std::string_view text, int w) {
  if (static_cast<int>(text.size()) >= w) return std::string(text.substr(0, static_cast<size_t>(w)));
  return std::string(static_cast<size_t>(w) - text.size(), ' ') + std::string(text);
}

std::string X(int n) { return std::string(static_cast<size_t>(n > 0 ? n : 0), ' '); }

std::string FreeInt(int64_t value) { return I(value, 12); }

std::string FreeReal(float value) {
  const double v = value;
  if (!std::isfinite(v)) return RightAlign(std::isnan(v) ? "NaN" : (v < 0 ? "-Infinity" : "Infinity"), 15);
  if (v == 0.0) return RightAlign(std::signbit(v) ? "-0.000000" : "0.000000", 11) + X(4);
  // Seven significant digits decide the form: plain for 0.1 <= |v| < 10^7
  // after rounding, the exponent form 0.ddddddd E+xx otherwise.
  char scientific[64];
  std::snprintf(scientific, sizeof scientific, "%.6e", v);
  const char* e = std::strchr(scientific, 'e');
  const int exponent = std::atoi(e + 1);
  // 123.456 gives exponent 2 and so 6 - 2 = 4 decimals: 123.4560. The four blanks stand where the
  // exponent form has its exponent.
  if (exponent >= -1 && exponent <= 6) {
    char plain[64];
    std::snprintf(plain, sizeof plain, "%#.*f", 6 - exponent, v);
    return RightAlign(plain, 11) + X(4);
  }
  std::string digits;
  for (const char* c = scientific; c != e; ++c) {
    if (*c >= '0' && *c <= '9') digits += *c;
  }
  char tail[16];
  // The point moves one place to the left, so the exponent grows by one: 5.000000e-02 becomes
  // 0.5000000E-01.
  std::snprintf(tail, sizeof tail, "E%c%02d", exponent + 1 < 0 ? '-' : '+', std::abs(exponent + 1));
  return RightAlign(std::string(v < 0 ? "-" : "") + "0." + digits + tail, 15);
}

}  // namespace varokin
