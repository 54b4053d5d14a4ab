// Keyword fields: blank-padded texts of fixed length, compared exactly and
// case-sensitively over their padded length. A field never set is empty and
// matches no keyword. And the one way to take the padding off a text.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace varokin {

inline bool Is(const std::string& field, std::string_view keyword) {
  if (field.empty() || keyword.size() > field.size()) return false;
  if (field.compare(0, keyword.size(), keyword) != 0) return false;
  for (size_t i = keyword.size(); i < field.size(); ++i) {
    if (field[i] != ' ') return false;
  }
  return true;
}

inline bool IsOneOf(const std::string& field, std::initializer_list<std::string_view> keywords) {
  for (std::string_view keyword : keywords) {
    if (Is(field, keyword)) return true;
  }
  return false;
}

// A text stored in a field of the given length: cut or blank padded.
inline std::string Padded(std::string_view text, size_t length) {
  std::string out(text.substr(0, std::min(text.size(), length)));
  out.resize(length, ' ');
  return out;
}

// text without the blanks that pad it on the right (a token or a name typed
// into a field of fixed length, whose leading blanks belong to it).
inline std::string_view TrimmedRight(std::string_view text) { return text.substr(0, text.find_last_not_of(' ') + 1); }

// text without the characters of blanks at either end.
inline std::string_view Trimmed(std::string_view text, std::string_view blanks = " ") {
  const size_t first = text.find_first_not_of(blanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

}  // namespace varokin
