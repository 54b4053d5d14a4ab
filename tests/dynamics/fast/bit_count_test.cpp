// The bit count the growable bit sequence falls back on where the processor
// has no instruction for it.
#include "dynamics/fast/bit_count.h"

#include <gtest/gtest.h>

#include <bit>
#include <random>
#include <vector>

namespace varokin::fast {
namespace {

TEST(BitCount, CountsLikeTheStandardLibrary) {
  std::mt19937_64 random(5);
  std::vector<uint64_t> words = {0,
                                 1,
                                 ~uint64_t{0},
                                 uint64_t{1} << 63,
                                 0x8000000000000001u,
                                 0x5555555555555555u,
                                 0xaaaaaaaaaaaaaaaau,
                                 0x00000000ffffffffu};
  for (int k = 0; k < 10000; ++k) words.push_back(random() & random());  // sparse and dense words
  for (const uint64_t word : words) {
    ASSERT_EQ(CountOnesInSteps(word), static_cast<size_t>(std::popcount(word))) << std::hex << word;
  }
}

}  // namespace
}  // namespace varokin::fast
