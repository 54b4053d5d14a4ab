// The growable bit sequence of the count ladder against a plain vector of
// bits, and the bit count it falls back on where the processor has no
// instruction for it.
#include "dynamics/fast/dynamic_bits.h"

#include <gtest/gtest.h>

#include <bit>
#include <random>
#include <vector>

#include "dynamics/fast/bit_count.h"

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

// Random insertions, erasures, sets and clears across many words; after
// each, every rank and select answers as the plain vector says.
TEST(DynamicBits, AnswersLikeAPlainVectorOfBits) {
  std::mt19937 random(17);
  auto below = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random); };
  DynamicBits bits;
  bits.AssignOnes(70);
  std::vector<bool> model(70, true);
  for (int step = 0; step < 4000; ++step) {
    const size_t choice = below(4);
    if (choice == 0 || model.size() < 2) {
      const size_t at = below(model.size() + 1);
      const bool bit = below(2) == 1;
      bits.Insert(at, bit);
      model.insert(model.begin() + static_cast<std::ptrdiff_t>(at), bit);
    } else if (choice == 1 && model.size() > 130) {
      const size_t at = below(model.size());
      bits.Erase(at);
      model.erase(model.begin() + static_cast<std::ptrdiff_t>(at));
    } else {
      const size_t at = below(model.size());
      if (model[at]) {
        bits.Clear(at);
      } else {
        bits.Set(at);
      }
      model[at] = !model[at];
    }
    ASSERT_EQ(bits.Size(), model.size());
    size_t ones = 0;
    size_t zeros = 0;
    for (size_t at = 0; at < model.size(); ++at) {
      ASSERT_EQ(bits.OnesBefore(at), ones) << "step " << step << " at " << at;
      ASSERT_EQ(bits.Test(at), model[at]);
      if (model[at]) {
        ASSERT_EQ(bits.SelectOne(ones), at);
        ++ones;
      } else {
        ASSERT_EQ(bits.SelectZero(zeros), at);
        ++zeros;
      }
      if (zeros > 0) {
        ASSERT_EQ(model[bits.ZeroBefore(at + 1)], false);
        ASSERT_EQ(bits.ZerosBefore(bits.ZeroBefore(at + 1) + 1), zeros);
      }
    }
    ASSERT_EQ(bits.Ones(), ones);
    ASSERT_EQ(bits.OnesBefore(model.size()), ones);
  }
}

}  // namespace
}  // namespace varokin::fast
