// Keyword fields: blank-padded texts of fixed length, compared exactly and
// case-sensitively over their padded length. A field never set is empty and
// matches no keyword.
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

}  // namespace varokin
