// Result file names: a fixed stem, the user's ending and ".txt", within 50
// characters; and the endings that make the same names on every route of a
// scripted run.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace varokin {

// The name of a result file: the stem, the ending and ".txt", cut to the 50
// characters of a name as the console program cuts it.
std::string OutputFileName(std::string_view stem, std::string_view ending);

// Whether name is the name of one of the six result files (OutputFileName)
// with ending, as the opening answers give it (padded to 50 characters).
bool IsResultFileName(std::string_view name, std::string_view ending);

// The longest ending (blanks at its end left out, which no name keeps) that
// cuts no result file's name: 50 characters less ".txt" and the longest
// stem, Distribution.
extern const size_t kLongestEnding;

// Why a scripted run does not take `ending`, as one line naming --ending, or
// nothing. It takes any UTF-8 text of at most kLongestEnding bytes without
// '/' (a name below the result folder), a line feed (a name is a line of
// standard output) or a NUL byte: such an ending makes the same names with
// one process, with tasks at once and in parts joined by `merge`, and the
// journal and a part's part.json hold it as it is.
std::optional<std::string> EndingProblem(std::string_view ending);

}  // namespace varokin
