// The searches of sorted sequences against the standard one, on sequences
// spread evenly, bunched at either end and with repeated keys.
#include "base/sorted_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace varokin {
namespace {

TEST(SortedSearch, FindsWhatTheStandardSearchFinds) {
  std::mt19937 random(3);
  auto identity = [](int32_t item) { return item; };
  for (int trial = 0; trial < 2000; ++trial) {
    const int size = std::uniform_int_distribution<int>(0, 300)(random);
    const int shape = trial % 3;  // even, bunched low, bunched high
    std::vector<int32_t> items;
    for (int k = 0; k < size; ++k) {
      const int32_t value = std::uniform_int_distribution<int32_t>(1, 5000)(random);
      items.push_back(shape == 0 ? value : shape == 1 ? value / 50 : 5000 - value / 50);
    }
    std::sort(items.begin(), items.end());
    for (int32_t key = -1; key <= 5002; key += std::uniform_int_distribution<int32_t>(1, 40)(random)) {
      const auto expected = static_cast<size_t>(std::lower_bound(items.begin(), items.end(), key) - items.begin());
      ASSERT_EQ(FirstNotBelow(items, key), expected) << size << " " << key;
      ASSERT_EQ(GuessedFirstNotBelow(std::span<const int32_t>(items), key, identity), expected) << size << " " << key;
    }
  }
}

}  // namespace
}  // namespace varokin
