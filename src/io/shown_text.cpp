/*
 * Turns text into one printable line, or finds where it stops being UTF-8, through one strict
 * check, Utf8Length, that both public functions use to step from character to character. ShownText
 * first shortens the text and then escapes what is left; FirstNonUtf8Byte stops where the check
 * yields 0.
 */
#include "io/shown_text.h"

#include <algorithm>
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
  // 0xC0 and 0xC1 could only begin overlong two-byte forms, so they end in the 0 below.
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
  // The length test comes first so that byte(1) is not read past the end of a sequence cut short.
  if (text.size() < length || byte(1) < low || byte(1) > high) return 0;
  for (size_t k = 2; k < length; ++k) {
    if (byte(k) < 0x80 || byte(k) > 0xBF) return 0;
  }
  return length;
}

void AddEscaped(std::string& shown, unsigned char byte) {
  char escaped[5];
  std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
  shown += escaped;
}

}  // namespace

std::string ShownText(std::string_view text, size_t longest) {
  std::string shown;
  // longest counts bytes of text, not of the result: 60 control bytes can become 240 characters. A
  // two-byte character at offsets 59 and 60 moves the cut from 60 back to 59.
  size_t cut = std::min(longest, text.size());
  // Not inside a character of UTF-8.
  while (cut > 0 && cut < text.size() && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  const std::string_view kept = text.substr(0, cut);
  for (size_t k = 0; k < kept.size();) {
    const char c = kept[k];
    const auto byte = static_cast<unsigned char>(c);
    const size_t length = Utf8Length(kept.substr(k));
    // An invalid byte has length 0 but still advances by one, else the loop would not end.
    k += std::max<size_t>(length, 1);
    if (length > 1) {
      shown += kept.substr(k - length, length);
    } else if (c == '\n') {
      shown += "\\n";
    } else if (c == '\r') {
      shown += "\\r";
    } else if (c == '\t') {
      shown += "\\t";
    } else if (c == '\\') {
      shown += "\\\\";
    } else if (length == 0 || byte < 0x20 || byte == 0x7f) {  // not UTF-8, or a control character
      AddEscaped(shown, byte);
    } else {
      shown += c;
    }
  }
  if (kept.size() < text.size()) shown += "…";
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
