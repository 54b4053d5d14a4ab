#include "cli/near_words.h"

#include <algorithm>
#include <vector>

namespace varokin {

namespace {

constexpr size_t kMostEdits = 2;

// Edits from a to b: insertions, deletions, substitutions and swaps of
// neighbours (optimal string alignment).
size_t Edits(std::string_view a, std::string_view b) {
  std::vector<std::vector<size_t>> d(a.size() + 1, std::vector<size_t>(b.size() + 1));
  for (size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
  for (size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    for (size_t j = 1; j <= b.size(); ++j) {
      const size_t change = a[i - 1] == b[j - 1] ? 0 : 1;
      d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + change});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
        d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
    }
  }
  return d[a.size()][b.size()];
}

}  // namespace

std::optional<std::string> NearestWord(std::string_view typed, std::span<const std::string> known) {
  // A word far longer than any known one is no misspelling of one (and is
  // not compared, which takes time and memory of its length squared).
  if (typed.size() > 64) return std::nullopt;
  std::optional<std::string> nearest;
  size_t best = kMostEdits + 1;
  bool tied = false;
  for (const std::string& word : known) {
    const size_t edits = Edits(typed, word);
    if (edits == 0) return std::nullopt;
    if (edits < best) {
      best = edits;
      nearest = word;
      tied = false;
    } else if (edits == best) {
      tied = true;
    }
  }
  if (tied || best > kMostEdits) return std::nullopt;
  return nearest;
}

}  // namespace varokin
