// The bit counts of the fast engine's bit sequences: with the processor's
// instruction or in steps, and the selection of a set bit within a word.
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
    ASSERT_EQ(CountOnes(word), static_cast<size_t>(std::popcount(word))) << std::hex << word;
  }
}

TEST(BitCount, SelectsEverySetBitOfAWord) {
  std::mt19937_64 random(6);
  std::vector<uint64_t> words = {1, ~uint64_t{0}, uint64_t{1} << 63, 0x8000000000000001u, 0x00ff00ff00ff00ffu};
  for (int k = 0; k < 2000; ++k) words.push_back(random() & random() & random());
  for (const uint64_t word : words) {
    size_t j = 0;
    for (size_t bit = 0; bit < 64; ++bit) {
      if ((word >> bit) & 1u) {
        ASSERT_EQ(SelectInWord(word, j++), bit) << std::hex << word;
      }
    }
  }
}

}  // namespace
}  // namespace varokin::fast
