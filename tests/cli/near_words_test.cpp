// Suggestions for misspelt commands and options.
#include "cli/near_words.h"

#include <gtest/gtest.h>

namespace varokin {
namespace {

TEST(NearWords, TheOneKnownWordWithinTwoEdits) {
  const std::vector<std::string> known = {"--replicates", "--report", "--resume", "--seed", "--sets", "run", "tasks"};
  struct Case {
    std::string typed;
    std::optional<std::string> meant;
  };
  for (const Case& c : {
           Case{"--replicate", "--replicates"},  // a letter left out
           Case{"--reprot", "--report"},         // two letters swapped
           Case{"--seeds", "--seed"},            // --sets is two edits away, --seed one
           Case{"rnu", "run"},
           Case{"--set", "--sets"},
           Case{"--sees", std::nullopt},     // --seed and --sets, both one edit away
           Case{"--out-dir", std::nullopt},  // nothing near
           Case{"run", std::nullopt},        // known already
           Case{std::string(100000, 'r'), std::nullopt},
       }) {
    EXPECT_EQ(NearestWord(c.typed, known), c.meant) << c.typed.substr(0, 20);
  }
}

}  // namespace
}  // namespace varokin
