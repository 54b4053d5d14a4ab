#include "io/shown_text.h"

#include <cstdio>

namespace varokin {

namespace {

// The length of the valid UTF-8 sequence at the start of text, or 0.
size_t Utf8Length(std::string_view text) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return 1;
  size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;   // no overlong form
    if (lead == 0xED) high = 0x9F;  // no surrogate
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;  // nothing beyond U+10FFFF
  } else {
    return 0;
  }
  if (text.size() < length || byte(1) < low || byte(1) > high) return 0;
  for (size_t k = 2; k < length; ++k) {
    if (byte(k) < 0x80 || byte(k) > 0xBF) return 0;
  }
  return length;
}

std::string Escaped(unsigned char c) {
  switch (c) {
    case '\n':
      return "\\n";
    case '\r':
      return "\\r";
    case '\t':
      return "\\t";
    case '\0':
      return "\\0";
    default: {
      char text[8];
      std::snprintf(text, sizeof text, "\\x%02X", c);
      return text;
    }
  }
}

}  // namespace

std::string ShownText(std::string_view text, size_t characters) {
  std::string shown;
  size_t count = 0;
  for (size_t k = 0; k < text.size();) {
    if (count == characters) return shown + "…";
    const size_t length = Utf8Length(text.substr(k));
    const auto c = static_cast<unsigned char>(text[k]);
    if (length == 0 || c < 0x20 || c == 0x7F) {
      shown += Escaped(c);
      k += 1;
    } else {
      shown += text.substr(k, length);
      k += length;
    }
    ++count;
  }
  return shown;
}

std::optional<size_t> FirstNonUtf8Byte(std::string_view text) {
  for (size_t k = 0; k < text.size();) {
    const size_t length = Utf8Length(text.substr(k));
    if (length == 0) return k;
    k += length;
  }
  return std::nullopt;
}

}  // namespace varokin
