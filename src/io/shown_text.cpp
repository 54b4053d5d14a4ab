#include "io/shown_text.h"

#include <algorithm>
#include <cstdio>

namespace varokin {

std::string ShownText(std::string_view text, size_t longest) {
  std::string shown;
  size_t cut = std::min(longest, text.size());
  // Not inside a character of UTF-8.
  while (cut > 0 && cut < text.size() && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  const std::string_view kept = text.substr(0, cut);
  for (const char c : kept) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\n') {
      shown += "\\n";
    } else if (c == '\r') {
      shown += "\\r";
    } else if (c == '\t') {
      shown += "\\t";
    } else if (c == '\\') {
      shown += "\\\\";
    } else if (byte < 0x20 || byte == 0x7f) {
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
      shown += escaped;
    } else {
      shown += c;
    }
  }
  if (kept.size() < text.size()) shown += "…";
  return shown;
}

}  // namespace varokin
