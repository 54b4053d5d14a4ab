// The word a misspelt command or option was probably meant to be: the one
// known word within two edits (a letter added, left out, changed, or two
// neighbours swapped) of what was typed.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace varokin {

// The known word nearest to typed, when it is within two edits and no other
// known word is as near; nothing otherwise (or when typed is known).
std::optional<std::string> NearestWord(std::string_view typed, std::span<const std::string> known);

}  // namespace varokin
