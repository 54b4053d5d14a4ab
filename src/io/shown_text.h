// A text taken from a file or the command line (a name in a journal or a
// part, a cell of a parameter table, a label, an option's value) shown in a
// one-line message: whatever it holds, the message stays one line of a
// bounded length, readable UTF-8.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace varokin {

// text with its control characters written as \n, \r, \t or \xHH (and a
// backslash as \\), each byte that is not part of UTF-8 text as \xHH, cut
// after `longest` bytes (never inside a character) with "…" in place of the
// rest.
std::string ShownText(std::string_view text, size_t longest = 60);

// The offset of the first byte of text that does not belong to a valid UTF-8
// sequence (overlong forms, surrogates and values beyond U+10FFFF are not
// valid), or nothing when all of it is UTF-8.
std::optional<size_t> FirstNonUtf8Byte(std::string_view text);

}  // namespace varokin
