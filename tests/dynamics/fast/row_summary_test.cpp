// The row summary of a rich cell against sums taken straight from the
// cell's list: totals before a block, the block of an individual, the
// largest counts of ranges of blocks and the blocks that reach a count, as
// built and after changes one by one; and the check of its invariants.
#include "dynamics/fast/row_summary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace varokin::fast {
namespace {

std::vector<CellEntry> ListOf(const std::map<int32_t, int32_t>& counts) {
  std::vector<CellEntry> list;
  for (const auto& [s, count] : counts) list.push_back(CellEntry{s, count});
  return list;
}

// Every query of `summary` answers as the list itself says, for every
// block of the `rows` it covers, and its invariants hold.
void ExpectSumsOf(const RowSummary& summary, const std::vector<CellEntry>& list, int32_t rows) {
  ASSERT_EQ(summary.BrokenInvariant(list), std::nullopt);
  const int32_t blocks = RowSummary::BlockOf(rows) + 1;
  std::vector<int64_t> individuals(static_cast<size_t>(blocks), 0);
  std::vector<int64_t> present(static_cast<size_t>(blocks), 0);
  std::vector<int32_t> largest(static_cast<size_t>(blocks), 0);
  int64_t total = 0;
  for (const CellEntry& entry : list) {
    const auto b = static_cast<size_t>(RowSummary::BlockOf(entry.species));
    individuals[b] += entry.count;
    ++present[b];
    largest[b] = std::max(largest[b], entry.count);
    total += entry.count;
  }
  ASSERT_EQ(summary.Total(), total);
  int64_t individualsBefore = 0;
  int64_t presentBefore = 0;
  for (int32_t b = 0; b < blocks; ++b) {
    const RowSummary::Before before = summary.Preceding(b);
    ASSERT_EQ(before.individuals, individualsBefore) << "block " << b;
    ASSERT_EQ(before.present, presentBefore) << "block " << b;
    for (int64_t threshold = individualsBefore; threshold < individualsBefore + individuals[static_cast<size_t>(b)];
         ++threshold) {
      RowSummary::Before found;
      ASSERT_EQ(summary.BlockOfIndividual(threshold, found), b) << "individual " << threshold;
      ASSERT_EQ(found.individuals, individualsBefore);
      ASSERT_EQ(found.present, presentBefore);
    }
    individualsBefore += individuals[static_cast<size_t>(b)];
    presentBefore += present[static_cast<size_t>(b)];
  }
  for (int32_t first = 0; first < blocks; ++first) {
    for (int32_t last = first; last < blocks; ++last) {
      const auto from = largest.begin() + first;
      const auto to = largest.begin() + last + 1;
      ASSERT_EQ(summary.LargestIn(first, last), *std::max_element(from, to)) << first << ".." << last;
      for (const int32_t count : {1, 2, 3, 5, 9}) {
        auto reaches = [count](int32_t l) { return l >= count; };
        const auto firstFound = std::find_if(from, to, reaches);
        const auto lastFound = std::find_if(std::make_reverse_iterator(to), std::make_reverse_iterator(from), reaches);
        ASSERT_EQ(summary.FirstAtLeast(first, last, count),
                  firstFound == to ? -1 : static_cast<int32_t>(firstFound - largest.begin()));
        ASSERT_EQ(summary.LastAtLeast(first, last, count),
                  lastFound.base() == from ? -1 : static_cast<int32_t>(lastFound.base() - largest.begin()) - 1);
      }
    }
  }
}

TEST(RowSummary, SumsUpTheListAsBuilt) {
  const struct {
    const char* name;
    std::map<int32_t, int32_t> counts;
    int32_t rows;
  } cases[] = {
      {"an empty cell", {}, 1},
      {"one species", {{1, 4}}, 1},
      {"the last row of a block and the first of the next", {{64, 2}, {65, 7}}, 65},
      {"blocks with no species between others", {{3, 1}, {200, 9}, {201, 9}, {330, 2}}, 330},
      {"one species far beyond the first blocks", {{300, 5}}, 300},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<CellEntry> list = ListOf(c.counts);
    RowSummary summary;
    summary.Build(list, c.rows);
    ExpectSumsOf(summary, list, c.rows);
  }
}

// Many species over five blocks: species enter, grow, shrink and leave one
// individual at a time, a few changes between two settlements; the largest
// count of a block comes and goes.
TEST(RowSummary, FollowsChangesOneByOne) {
  constexpr int32_t kRows = 300;
  std::mt19937 random(23);
  auto draw = [&](int32_t low, int32_t high) { return std::uniform_int_distribution<int32_t>(low, high)(random); };
  std::map<int32_t, int32_t> counts;
  for (int32_t s = 1; s <= kRows; ++s) {
    if (draw(0, 2) == 0) counts[s] = draw(1, 4);
  }
  RowSummary summary;
  summary.Build(ListOf(counts), kRows);
  for (int step = 0; step < 1500; ++step) {
    for (int change = draw(1, 4); change > 0; --change) {
      // Mostly among the first rows, where counts stay small and species
      // leave often.
      const int32_t s = draw(0, 3) == 0 ? draw(1, kRows) : draw(1, 20);
      const int32_t before = counts.contains(s) ? counts[s] : 0;
      const int32_t after = before > 0 && draw(0, 1) == 0 ? before - 1 : before + 1;
      if (after == 0) {
        counts.erase(s);
      } else {
        counts[s] = after;
      }
      summary.Change(s, before, after);
    }
    const std::vector<CellEntry> list = ListOf(counts);
    summary.Settle(list);
    SCOPED_TRACE("step " + std::to_string(step));
    ExpectSumsOf(summary, list, kRows);
    if (::testing::Test::HasFatalFailure()) return;
  }
}

// The check names the first sum that does not fit the list: a change the
// list never saw, a largest count not looked for again, a species beyond the
// rows summed up.
TEST(RowSummary, CheckFindsASummaryThatDoesNotFitItsList) {
  const std::vector<CellEntry> list = {{1, 3}, {2, 5}};
  {
    RowSummary summary;
    summary.Build(list, 2);
    summary.Change(1, 3, 4);
    summary.Settle(list);
    EXPECT_EQ(summary.BrokenInvariant(list), "block 0: 9 individuals, its rows hold 8");
  }
  {
    RowSummary summary;
    summary.Build(list, 2);
    summary.Change(2, 5, 4);
    const std::vector<CellEntry> after = {{1, 3}, {2, 4}};
    EXPECT_EQ(summary.BrokenInvariant(after), "block 0 waits for its largest count");
    summary.Settle(after);
    EXPECT_EQ(summary.BrokenInvariant(after), std::nullopt);
  }
  {
    RowSummary summary;
    summary.Build(list, 2);
    const std::vector<CellEntry> grown = {{1, 3}, {2, 5}, {200, 1}};
    EXPECT_EQ(summary.BrokenInvariant(grown), "species row 200 (count 1) lies beyond the rows it covers");
  }
}

}  // namespace
}  // namespace varokin::fast
