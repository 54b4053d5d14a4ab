// Text from input files and the command line as one-line messages show it:
// every control character and every byte that is not part of UTF-8 text
// written as an escape (\n, \r, \t, \0, \xHH), and a long text cut after
// its first characters with "…", so that a message stays one line of
// readable size whatever a value holds.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace varokin {

// Characters of a value shown in a message before it is cut.
constexpr size_t kShownCharacters = 60;

std::string ShownText(std::string_view text, size_t characters = kShownCharacters);

// The offset of the first byte of text that does not belong to a valid UTF-8
// sequence (overlong forms, surrogates and values beyond U+10FFFF are not
// valid), or nothing when all of it is UTF-8.
std::optional<size_t> FirstNonUtf8Byte(std::string_view text);

}  // namespace varokin
