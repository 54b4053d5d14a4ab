// Values of command-line options: the random seed, the list of sets and the
// task or range of tasks.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace varokin {

// A seed: digits only, 0 to 4294967295.
std::optional<uint32_t> ParseSeedText(std::string_view text);

// A list of set numbers such as "3,7-9": numbers from 1 and ranges a-b with
// a <= b, separated by commas; the numbers in ascending order, each once.
// The reason in error when the text is not such a list.
std::vector<int32_t> ParseSetList(std::string_view text, std::string& error);

// --task: a task number "5" (first == last, range false) or a range "3-10"
// of task numbers from 1 with first <= last (range true); nothing for
// anything else.
struct TaskChoice {
  int32_t first = 0;
  int32_t last = 0;
  bool range = false;
};
std::optional<TaskChoice> ParseTaskText(std::string_view text);

}  // namespace varokin
