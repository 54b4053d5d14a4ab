// A text taken from a file (a name in a journal or a part) shown in a
// one-line message: whatever the file holds, the message stays one line of
// a bounded length.
#pragma once

#include <string>
#include <string_view>

namespace varokin {

// text with its control characters written as \n, \r, \t or \xHH (and a
// backslash as \\), cut after `longest` bytes with "…" in place of the rest.
std::string ShownText(std::string_view text, size_t longest = 60);

}  // namespace varokin
