/*
 * Turns option text into numbers with plain digit loops, so signs, blanks and trailing characters
 * are refused. The length of the text is checked before any digit is added up, which keeps the
 * sums from overflowing. Set lists and task ranges share SetNumber and split at the first dash.
 */
#include "cli/option_values.h"

#include <algorithm>
#include <climits>

namespace varokin {

namespace {

// Nine digits at most, so an accepted value also fits 32 bits. Leading zeros are allowed ("007" is
// 7), but 0 is refused.
std::optional<int64_t> SetNumber(std::string_view text) {
  if (text.empty() || text.size() > 9) return std::nullopt;
  int64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (value < 1) return std::nullopt;
  return value;
}

}  // namespace

std::optional<uint32_t> ParseSeedText(std::string_view text) {
  if (text.empty() || text.size() > 10) return std::nullopt;
  uint64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<uint64_t>(c - '0');
  }
  // Ten digits can pass 32 bits: 4294967295 is accepted, 4294967296 is not.
  if (value > 4294967295ULL) return std::nullopt;
  return static_cast<uint32_t>(value);
}

std::vector<int32_t> ParseSetList(std::string_view text, std::string& error) {
  constexpr int64_t kMostSets = 1000000;  // far beyond any parameter file; bounds the list
  std::vector<int32_t> sets;
  size_t start = 0;
  for (;;) {
    const size_t comma = text.find(',', start);
    const std::string_view item = text.substr(start, comma == std::string_view::npos ? comma : comma - start);
    const size_t dash = item.find('-');
    // Without a dash the whole item is the number and serves as both ends. An empty item, as in
    // "3,,5", fails in SetNumber, and so does a second dash.
    const auto first = SetNumber(item.substr(0, dash));
    const auto last = dash == std::string_view::npos ? first : SetNumber(item.substr(dash + 1));
    if (!first || !last || *last < *first || *last > kMostSets) {
      error = "'" + std::string(item) + "' is not a set number (from 1) or a range such as 7-9";
      return {};
    }
    // The limit was checked above, so a range such as 1-999999999 is never expanded.
    for (int64_t k = *first; k <= *last; ++k) sets.push_back(static_cast<int32_t>(k));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  std::sort(sets.begin(), sets.end());
  sets.erase(std::unique(sets.begin(), sets.end()), sets.end());
  return sets;
}

std::optional<TaskChoice> ParseTaskText(std::string_view text) {
  const size_t dash = text.find('-');
  const auto first = SetNumber(text.substr(0, dash));
  const auto last = dash == std::string_view::npos ? first : SetNumber(text.substr(dash + 1));
  if (!first || !last || *last < *first || *last > INT32_MAX) return std::nullopt;
  // "5" and "5-5" have the same ends and differ only in the range flag.
  return TaskChoice{static_cast<int32_t>(*first), static_cast<int32_t>(*last), dash != std::string_view::npos};
}

}  // namespace varokin
