/*
 * Reads numbers by one strict grammar for both input styles. Fixed fields are cut to their width
 * and stripped of blanks, inner ones too, before parsing; free-format values are first split off
 * by NextFreeValue, which moves a position along the line. Both kinds then go to ParseInteger or
 * ParseReal, where an unreadable or too large number gives an empty optional.
 */
#include "io/field_read.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace varokin {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string WithoutBlanks(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c != ' ') out += c;
  }
  return out;
}

std::string_view FirstChars(std::string_view token, int w) {
  return token.substr(0, std::min(token.size(), static_cast<size_t>(w > 0 ? w : 0)));
}

std::optional<int32_t> ParseInteger(const std::string& text) {
  size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  if (i == text.size()) return std::nullopt;
  int64_t magnitude = 0;
  for (size_t k = i; k < text.size(); ++k) {
    if (!IsDigit(text[k])) return std::nullopt;
    magnitude = magnitude * 10 + (text[k] - '0');
    // Checked at each digit, so a long run of digits cannot overflow the 64 bits. 2147483648
    // itself passes, being the magnitude of the lowest 32-bit value, and is refused below when
    // positive.
    if (magnitude > 2147483648LL) return std::nullopt;
  }
  const int64_t value = text[0] == '-' ? -magnitude : magnitude;
  if (value > INT32_MAX || value < INT32_MIN) return std::nullopt;
  return static_cast<int32_t>(value);
}

// Parses sign, mantissa and exponent; implied decimals apply when the
// mantissa has no point. The decimal text is rounded to float once.
std::optional<float> ParseReal(const std::string& text, int impliedDecimals) {
  size_t i = 0;
  std::string number;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    if (text[i] == '-') number += '-';
    ++i;
  }
  bool point = false;
  int digits = 0;
  std::string mantissa;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (IsDigit(c)) {
      mantissa += c;
      ++digits;
    } else if (c == '.' && !point) {
      mantissa += c;
      point = true;
    } else {
      break;
    }
  }
  // A sign or a point alone is no number.
  if (digits == 0) return std::nullopt;
  int64_t exponent = 0;
  if (i < text.size()) {
    const char letter = text[i];
    if (letter != 'E' && letter != 'e' && letter != 'D' && letter != 'd') return std::nullopt;
    ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
      negative = text[i] == '-';
      ++i;
    }
    if (i == text.size()) return std::nullopt;
    for (; i < text.size(); ++i) {
      if (!IsDigit(text[i])) return std::nullopt;
      // Growth stops below 1000000, so a long run of exponent digits cannot overflow.
      if (exponent < 100000) exponent = exponent * 10 + (text[i] - '0');
    }
    if (negative) exponent = -exponent;
  }
  // With 2 implied decimals 1234 is read as 1234e-2, or 12.34, and 1234E1 as 1234e-1, or 123.4; a
  // point in the mantissa switches this off.
  if (!point) exponent -= impliedDecimals;
  number += mantissa + "e" + std::to_string(exponent);
  errno = 0;
  const float value = std::strtof(number.c_str(), nullptr);
  if (std::isinf(value)) return std::nullopt;
  // A result too small for a normal float becomes zero of the same sign, not a failure.
  if (errno == ERANGE && std::fabs(value) < 1.0f) return std::signbit(value) ? -0.0f : 0.0f;
  return value;
}

}  // namespace

std::optional<int32_t> ReadIntField(std::string_view token, int w) {
  const std::string text = WithoutBlanks(FirstChars(token, w));
  if (text.empty()) return 0;
  return ParseInteger(text);
}

std::optional<float> ReadRealField(std::string_view token, int w, int d) {
  const std::string text = WithoutBlanks(FirstChars(token, w));
  if (text.empty()) return 0.0f;
  return ParseReal(text, d);
}

std::string ReadTextField(std::string_view token, int w, int fieldLength) {
  return PadWord(FirstChars(token, w), fieldLength);
}

// For 1,,2 the calls give Value 1, Empty and Value 2, since a value takes one comma with it. For
// 7/ they give Value 7, then Unchanged, then NextLine, as the slash uses up the line.
FreeValue NextFreeValue(std::string_view line, size_t& pos) {
  while (pos < line.size() && line[pos] == ' ') ++pos;
  if (pos >= line.size()) return {FreeValue::NextLine, {}};
  if (line[pos] == '/') {
    pos = line.size();
    return {FreeValue::Unchanged, {}};
  }
  if (line[pos] == ',') {
    ++pos;
    return {FreeValue::Empty, {}};
  }
  const size_t start = pos;
  while (pos < line.size() && line[pos] != ' ' && line[pos] != ',' && line[pos] != '/') ++pos;
  std::string text(line.substr(start, pos - start));
  // Consume the separator: blanks, then at most one comma. A slash stays and
  // ends the values of the line.
  while (pos < line.size() && line[pos] == ' ') ++pos;
  if (pos < line.size() && line[pos] == ',') ++pos;
  return {FreeValue::Value, text};
}

std::optional<int32_t> ParseFreeInt(std::string_view text) { return ParseInteger(std::string(text)); }

// No implied decimals here: 12 reads as 12.
std::optional<float> ParseFreeReal(std::string_view text) { return ParseReal(std::string(text), 0); }

std::string PadWord(std::string_view text, int fieldLength) {
  std::string out(text.substr(0, std::min(text.size(), static_cast<size_t>(fieldLength))));
  out.resize(static_cast<size_t>(fieldLength), ' ');
  return out;
}

}  // namespace varokin
