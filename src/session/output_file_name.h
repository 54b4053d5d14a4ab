// Result file names: a fixed stem, the user's ending and ".txt", within 50
// characters.
#pragma once

#include <string>
#include <string_view>

namespace varokin {

std::string OutputFileName(std::string_view stem, std::string_view ending);

}  // namespace varokin
