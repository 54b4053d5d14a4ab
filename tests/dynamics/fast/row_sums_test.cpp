// The sums of rows against the counts they sum up: the individuals before
// every row, the row of every individual, and the largest counts of blocks
// and stretches, through a walk of changes over several stretches of rows;
// and the check of their invariants.
#include "dynamics/fast/row_sums.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace varokin::fast {
namespace {

struct Sums {
  explicit Sums(size_t blocks) : memory(RowSums::Bytes(blocks) / sizeof(uint64_t), 0), counts(blocks * 64, 0) {
    kept.Place(memory.data(), blocks);
  }
  // Row `row` one up or down; a largest count that falls is found again.
  void Step(size_t row, int delta) {
    const uint16_t before = counts[row];
    counts[row] = static_cast<uint16_t>(counts[row] + delta);
    kept.Add(row, delta);
    if (delta > 0) kept.Raise(row, counts[row]);
    if (delta < 0 && before == kept.BlockLargest(row / 64)) {
      const auto first = counts.begin() + static_cast<std::ptrdiff_t>(row / 64 * 64);
      kept.SetBlockLargest(row / 64, *std::max_element(first, first + 64));
    }
  }
  std::vector<uint64_t> memory;
  std::vector<uint16_t> counts;
  RowSums kept;
};

void ExpectLikeTheCounts(const Sums& sums) {
  ASSERT_EQ(sums.kept.BrokenInvariant(sums.counts), std::nullopt);
  int64_t before = 0;
  for (size_t row = 0; row < sums.counts.size(); ++row) {
    ASSERT_EQ(sums.kept.Before(row, sums.counts.data()), before) << row;
    for (int64_t k = 0; k < sums.counts[row]; ++k) {
      const RowSums::Crossing at = sums.kept.At(before + k, sums.counts.data());
      ASSERT_EQ(at.row, row) << before + k;
      ASSERT_EQ(at.before, before) << before + k;
    }
    before += sums.counts[row];
  }
  ASSERT_EQ(sums.kept.Total(), before);
}

// 20 blocks (two stretches and a half), mostly empty rows, a few large
// counts that rise and fall.
TEST(RowSums, AnswerLikeTheCountsThroughAWalkOfChanges) {
  Sums sums(20);
  std::mt19937 random(8);
  auto draw = [&](size_t low, size_t high) { return std::uniform_int_distribution<size_t>(low, high)(random); };
  for (int step = 0; step < 30000; ++step) {
    const size_t row = step % 3 == 0 ? draw(0, 1279) : draw(500, 530);
    const int delta = sums.counts[row] > 0 && draw(0, 1) == 0 ? -1 : 1;
    sums.Step(row, delta);
    if (step % 10000 == 0) {
      ExpectLikeTheCounts(sums);
      if (::testing::Test::HasFatalFailure()) return;
    }
  }
  ExpectLikeTheCounts(sums);
}

TEST(RowSums, CheckFindsASumOrALargestCountThatDoesNotFit) {
  Sums sums(9);
  sums.Step(3, 1);
  sums.Step(520, 1);
  sums.Step(520, 1);
  EXPECT_EQ(sums.kept.BrokenInvariant(sums.counts), std::nullopt);
  sums.counts[3] = 2;
  EXPECT_EQ(sums.kept.BrokenInvariant(sums.counts), "group 0: 1 individuals, its rows hold 2");
  sums.counts[3] = 1;
  sums.kept.SetBlockLargest(8, 1);
  EXPECT_EQ(sums.kept.BrokenInvariant(sums.counts), "block 8: largest count 1, its rows have 2");
}

}  // namespace
}  // namespace varokin::fast
