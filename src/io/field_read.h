// Reading numbers and words from fixed fields (batch columns, answers of a
// fixed width) and from free-format input (console answers, data lines).
// Only the forms of the field notation are accepted: an optional sign,
// digits, at most one point and an optional exponent with E or D; anything
// else is unreadable and reported as such, never guessed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace varokin {

// Iw: the first w characters of the token; blanks are ignored, a blank field
// reads 0. Empty optional when unreadable or beyond 32 bits.
std::optional<int32_t> ReadIntField(std::string_view token, int w);

// Fw.d: the first w characters; without a decimal point the last d digits of
// the mantissa are decimals. Empty optional when unreadable or beyond the
// single-precision range; a value too small for it reads as 0.
std::optional<float> ReadRealField(std::string_view token, int w, int d);

// Aw: the first w characters, blank padded to the field length.
std::string ReadTextField(std::string_view token, int w, int fieldLength);

// Free format: one value of a line, ending at a blank, a comma or a slash.
struct FreeValue {
  enum Kind {
    Value,      // text holds the value's characters
    Unchanged,  // a slash: the field keeps its value
    NextLine,   // the line holds no value; the read goes on with the next line
    Empty       // a comma where a value is due: not accepted
  };
  Kind kind;
  std::string text;
};

// The next free-format value of line from position pos on; pos moves past it
// and its separator.
FreeValue NextFreeValue(std::string_view line, size_t& pos);

// Parsers for the text of one free-format value.
std::optional<int32_t> ParseFreeInt(std::string_view text);
std::optional<float> ParseFreeReal(std::string_view text);

// A word value cut or blank padded to the field length.
std::string PadWord(std::string_view text, int fieldLength);

}  // namespace varokin
