// The levels of counts against the counts they stand for: every bit, the
// rows of a level before a row, the row of its j-th bit (with the rows of
// the level above before it), the last row
// before and the first row outside from a row, through a walk of changes
// over several stretches of rows; and the check of their invariants.
#include "dynamics/fast/count_levels.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace varokin::fast {
namespace {

// Levels over `words` words in memory of their own, and the counts they
// follow.
struct Levels {
  Levels(size_t words, size_t levels)
      : memory(CountLevels::Bytes(words, levels) / sizeof(uint64_t), 0), counts(words * 64, 0) {
    kept.Place(memory.data(), words, levels);
  }
  // Row `row` one up or down, as its owner tells the levels.
  void Step(size_t row, int delta) {
    if (delta > 0) {
      ++counts[row];
      if (counts[row] <= kept.Levels()) kept.Set(counts[row], row);
    } else {
      if (counts[row] <= kept.Levels()) kept.Clear(counts[row], row);
      --counts[row];
    }
  }
  std::vector<uint64_t> memory;
  std::vector<uint16_t> counts;
  CountLevels kept;
};

void ExpectLikeTheCounts(const Levels& levels) {
  ASSERT_EQ(levels.kept.BrokenInvariant(levels.counts), std::nullopt);
  const size_t rows = levels.counts.size();
  for (size_t v = 1; v <= levels.kept.Levels(); ++v) {
    std::vector<size_t> at;  // the rows of level v
    for (size_t row = 0; row < rows; ++row) {
      ASSERT_EQ(levels.kept.Rank(v, row), at.size()) << v << " " << row;
      ASSERT_EQ(levels.kept.LastBefore(v, row), at.empty() ? -1 : static_cast<int64_t>(at.back())) << v << " " << row;
      if (levels.counts[row] >= v) at.push_back(row);
    }
    ASSERT_EQ(levels.kept.Total(v), at.size());
    ASSERT_EQ(levels.kept.Rank(v, rows), at.size());
    for (size_t j = 0; j < at.size(); ++j) {
      ASSERT_EQ(levels.kept.Select(v, j), at[j]) << v << " " << j;
      if (v < levels.kept.Levels()) {
        const CountLevels::Selected selected = levels.kept.SelectWithAbove(v, j);
        ASSERT_EQ(selected.row, at[j]) << v << " " << j;
        ASSERT_EQ(selected.above, levels.kept.Rank(v + 1, at[j])) << v << " " << j;
      }
    }
    for (size_t row = 0; row < rows; row += 7) {
      size_t outside = row;
      while (outside < rows && levels.counts[outside] >= v) ++outside;
      ASSERT_EQ(levels.kept.FirstOutsideFrom(v, row), outside) << v << " " << row;
    }
  }
}

// Rows over three stretches and a part (1,700 rows), changed one by one,
// with runs of full words and words of nothing.
TEST(CountLevels, AnswerLikeTheCountsThroughAWalkOfChanges) {
  Levels levels(27, 4);
  std::mt19937 random(3);
  auto draw = [&](size_t low, size_t high) { return std::uniform_int_distribution<size_t>(low, high)(random); };
  for (size_t row = 600; row < 800; ++row) levels.Step(row, 1);  // full words
  for (int step = 0; step < 20000; ++step) {
    const size_t row = step % 2 == 0 ? draw(0, 1727) : draw(1000, 1100);
    const int delta = levels.counts[row] > 0 && draw(0, 2) == 0 ? -1 : 1;
    if (delta > 0 && levels.counts[row] == 9) continue;
    levels.Step(row, delta);
    if (step % 5000 == 0) {
      ExpectLikeTheCounts(levels);
      if (::testing::Test::HasFatalFailure()) return;
    }
  }
  ExpectLikeTheCounts(levels);
}

// Levels that miss a change, and counts of bits that miss one, are named.
TEST(CountLevels, CheckFindsABitOrACountThatDoesNotFit) {
  Levels levels(9, 3);
  levels.Step(5, 1);
  levels.Step(550, 1);
  EXPECT_EQ(levels.kept.BrokenInvariant(levels.counts), std::nullopt);
  levels.counts[5] = 2;
  EXPECT_EQ(levels.kept.BrokenInvariant(levels.counts), "level 2: its bit of species row 6 (count 2)");
  levels.counts[5] = 1;
  levels.kept.SetBit(1, 7);
  EXPECT_EQ(levels.kept.BrokenInvariant(levels.counts), "level 1: its bit of species row 8 (count 0)");
  levels.counts[7] = 1;
  EXPECT_EQ(levels.kept.BrokenInvariant(levels.counts), "level 1: counts 1 rows before row 513, holds 2");
}

}  // namespace
}  // namespace varokin::fast
