/*
 * Serializes a JSON value compactly and then replaces the risky characters in one pass; in JSON
 * text they occur only inside strings, where an escape is valid.
 */
#include "report/script_json.h"

namespace varokin {

std::string JsonForScript(const nlohmann::json& value) {
  // Text that is not valid UTF-8 is written with U+FFFD in its place.
  const std::string text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  std::string safe;
  safe.reserve(text.size() + text.size() / 16);
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '<') {
      safe += "\\u003c";
    } else if (c == '>') {
      safe += "\\u003e";
    } else if (c == '&') {
      safe += "\\u0026";
    } else if (c == '\xE2' && i + 2 < text.size() && text[i + 1] == '\x80' &&
               (text[i + 2] == '\xA8' || text[i + 2] == '\xA9')) {
      safe += text[i + 2] == '\xA8' ? "\\u2028" : "\\u2029";
      // Both characters take three bytes in UTF-8, so two more are skipped here and the loop's own
      // step passes the third.
      i += 2;
    } else {
      safe += c;
    }
  }
  return safe;
}

}  // namespace varokin
