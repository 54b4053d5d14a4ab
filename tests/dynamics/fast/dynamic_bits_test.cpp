// The growable bit sequence of the count ladder against a plain vector of
// bits, and the check of its invariants.
#include "dynamics/fast/dynamic_bits.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace varokin::fast {
namespace {

// Every rank and select of `bits` answers as `model` says, and its
// invariants hold.
void ExpectLike(const DynamicBits& bits, const std::vector<bool>& model) {
  ASSERT_EQ(bits.BrokenInvariant(), std::nullopt);
  ASSERT_EQ(bits.Size(), model.size());
  size_t ones = 0;
  size_t zeros = 0;
  for (size_t at = 0; at < model.size(); ++at) {
    ASSERT_EQ(bits.OnesBefore(at), ones) << "at " << at;
    ASSERT_EQ(bits.Test(at), model[at]) << "at " << at;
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
    SCOPED_TRACE("step " + std::to_string(step));
    ExpectLike(bits, model);
    if (::testing::Test::HasFatalFailure()) return;
  }
}

// From no bit at all to three words and back to none, one bit at a time at
// either end: the words follow the size across every word boundary.
TEST(DynamicBits, GrowsAndShrinksAcrossWordBoundaries) {
  DynamicBits bits;
  bits.AssignOnes(0);
  std::vector<bool> model;
  ExpectLike(bits, model);
  for (size_t n = 0; n < 130; ++n) {
    const bool bit = n % 3 != 0;
    const size_t at = n % 2 == 0 ? 0 : model.size();
    bits.Insert(at, bit);
    model.insert(model.begin() + static_cast<std::ptrdiff_t>(at), bit);
    ExpectLike(bits, model);
    if (::testing::Test::HasFatalFailure()) return;
  }
  while (!model.empty()) {
    const size_t at = model.size() % 2 == 0 ? 0 : model.size() - 1;
    bits.Erase(at);
    model.erase(model.begin() + static_cast<std::ptrdiff_t>(at));
    ExpectLike(bits, model);
    if (::testing::Test::HasFatalFailure()) return;
  }
}

// Setting a bit that is already one breaks the count of ones that rank and
// select rely on; the check names it.
TEST(DynamicBits, CheckFindsABitSetTwice) {
  DynamicBits bits;
  bits.AssignOnes(70);
  bits.Clear(3);
  EXPECT_EQ(bits.BrokenInvariant(), std::nullopt);
  bits.Set(5);
  EXPECT_EQ(bits.BrokenInvariant(), "counts 70 ones, holds 69");
}

}  // namespace
}  // namespace varokin::fast
