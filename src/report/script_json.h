// JSON text that is safe inside an HTML <script> element: the parser of the
// page ends a script at "</script" and treats "<!--" specially, and older
// JavaScript parsers end a line at U+2028 and U+2029. Labels and paths come
// from the user, so every '<', '>', '&' and those two characters are
// written as JSON escapes (\u003c ...), which read back to the same text.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace varokin {

std::string JsonForScript(const nlohmann::json& value);

}  // namespace varokin
