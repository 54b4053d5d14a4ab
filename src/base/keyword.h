// Keyword columns of the settings: blank-padded texts of fixed length that
// name one of a few keywords. The keyword a text names is decoded once, where
// the text is read; the stages compare the decoded values, and only the lines
// that show a column as entered (set echo, parameter header) print its text.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "io/text_field.h"

namespace varokin {

// How one value of a keyword enum is written. Each keyword enum E has a
// value E::other for a text that names none of its keywords, and a function
// Spellings(E) that lists its keywords.
template <typename E>
struct Spelling {
  E value;
  std::string_view keyword;
};

// The value a padded text names, compared over its padded length and
// case-sensitively: "seq    " names seq, "SEQ" and " seq" name nothing.
// A text never set (empty) names nothing: E::other.
template <typename E>
E KeywordValue(const std::string& padded) {
  for (const Spelling<E>& spelling : Spellings(E{})) {
    if (Is(padded, spelling.keyword)) return spelling.value;
  }
  return E::other;
}

// The text of a value as the program writes it: its keyword blank padded to
// the field length; for E::other the text of a field never set (empty).
template <typename E>
std::string KeywordText(E value, size_t length) {
  for (const Spelling<E>& spelling : Spellings(E{})) {
    if (spelling.value == value) return Padded(spelling.keyword, length);
  }
  return {};
}

// A keyword column whose text is also printed: the padded text as entered
// and the value it names, set together so that they always agree.
template <typename E>
class Keyword {
 public:
  Keyword() = default;  // never set: no text, names no keyword
  explicit Keyword(std::string padded) : value_(KeywordValue<E>(padded)), text_(std::move(padded)) {}
  Keyword& operator=(std::string padded) { return *this = Keyword(std::move(padded)); }

  E value() const { return value_; }
  const std::string& text() const { return text_; }
  bool operator==(E value) const { return value_ == value; }

 private:
  E value_ = E::other;
  std::string text_;
};

}  // namespace varokin
