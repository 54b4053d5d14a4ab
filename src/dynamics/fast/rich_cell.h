// The draw list of a cell of many species, kept between tallies and brought
// up to date count by count, beside the cell's counts of rows in the grid,
// which it reads. Its structures lie in one block of memory: the levels of
// counts (a bit per row and count up to a few dozen, CountLevels) and the
// sums and largest counts of groups, blocks and stretches of rows
// (RowSums); the few species of larger counts also stand on a count ladder.
// A change of a count by one touches a bit and a few sums; a pick in any
// tally mode a few sums and words, whatever the species present.
//
// The list after a tally is the species order with one reordering, and each
// mode's pick is worked out from running sums in species order:
// - full: descending counts, species of equal count in the order of the
//   queue the count ladder describes, found on the levels of counts;
// - after a birth from row p: one upward pass over the rows up to p carries
//   each of its records (a count at least as large as all below it up to p)
//   up to just below the next record; the list is the species order with
//   each record moved to the front of the stretch it ends;
// - after a death from row p: one downward pass over the run of species p,
//   p + 1, ... present, which carries each of its records (a count no larger
//   than all above it in the run) down to just above the next one, and moves
//   the species after the run up by one row (the row of count 0 ending the
//   run goes to the end).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "dynamics/draw/tally_mode.h"
#include "dynamics/fast/count_ladder.h"
#include "dynamics/fast/count_levels.h"
#include "dynamics/fast/row_sums.h"

namespace varokin::fast {

class RichCell {
 public:
  // The cell of the counts of rows `counts`, over its first `rows` rows (a
  // multiple of 64, no more than counts.size()).
  RichCell(std::span<const uint16_t> counts, size_t rows);
  RichCell(const RichCell&) = delete;
  RichCell& operator=(const RichCell&) = delete;

  size_t Rows() const { return levels_.Rows(); }
  int64_t Total() const { return sums_.Total(); }
  // The highest species row present (0 when none).
  int32_t LastSpecies() const { return static_cast<int32_t>(lastRow_ + 1); }

  // Species s went from `before` to `after` individuals, one more or one
  // less. False when s lies beyond the rows it covers: the cell cannot
  // follow. Changes are taken in the grid's order; Settle ends a series of
  // them, with the cell's counts of rows after them.
  bool Apply(int32_t s, int32_t before, int32_t after);
  void Settle(std::span<const uint16_t> counts);

  // The cell's counts of rows as they are now, for the tally and the picks
  // that follow (until the next change of the grid). The picks of a full
  // tally read no counts and may follow changes not applied yet.
  void See(std::span<const uint16_t> counts) { counts_ = counts.data(); }
  // Prepares the picks of a tally in `mode` from row p; p = 0 leaves the
  // species order.
  void Tally(TallyMode mode, int32_t p);
  struct Pick {
    int32_t row = 0;  // 0: no row
    int32_t species = 0;
  };
  // The individual with `threshold` individuals before it in list order
  // (threshold below the total).
  Pick Find(int64_t threshold) const;
  // The species at row 1 of the list.
  int32_t FirstRowSpecies() const;

  // The first invariant that does not hold against `counts`, the cell's
  // counts of rows after the changes settled, described; nothing when all
  // hold: its levels, sums, largest counts and ladder agree with them, and no
  // row beyond those it covers holds anyone.
  std::optional<std::string> BrokenInvariant(std::span<const uint16_t> counts) const;

 private:
  // Levels of counts: 1 .. levels_; a count of levels_ or more is high and
  // its species stands on the ladder with its count less kLow.
  size_t Low() const { return levels_.Levels() - 1; }
  int32_t Count(size_t row) const { return counts_[row]; }

  // The row of place `place` among the rows of count v (v at most Low()),
  // in the order of the full tally.
  size_t Resolve(size_t v, size_t place) const;
  // The row of a high species at place `position` (in row order) or named
  // by the ladder.
  size_t HighRow(const CountLadder::Pick& pick) const;
  Pick FindFull(int64_t threshold) const;
  Pick FindAfterBirth(int64_t threshold) const;
  Pick FindAfterDeath(int64_t threshold) const;

  struct Largest {
    int32_t count = 0;
    size_t row = 0;
  };
  // The largest count among the rows of block w in `mask`, at its first row.
  Largest LargestInBlock(size_t w, uint64_t mask) const;
  // The first row of the largest count of rows first .. last.
  Largest FirstLargest(size_t first, size_t last) const;
  // The last row of block w in `mask` whose count is at least `count`
  // (-1 when none).
  int64_t LastAtLeastInBlock(size_t w, uint64_t mask, int32_t count) const;
  // The last row before `row` whose count is at least `count` (-1 when none).
  int64_t LastAtLeastBefore(size_t row, int32_t count) const;
  // The largest count of block w, found again from its levels and counts.
  uint16_t BlockLargest(size_t w, const uint16_t* counts) const;
  // The entries of the high species, counts less Low(), in row order.
  std::vector<CellEntry> HighEntries(const uint16_t* counts) const;

  std::unique_ptr<uint64_t[]> block_;
  CountLevels levels_;
  RowSums sums_;
  CountLadder ladder_;
  int64_t highTotal_ = 0;         // individuals of the high species
  size_t topLevel_ = 0;           // the highest level holding a row (at most levels_.Levels())
  int64_t lastRow_ = -1;          // the highest row present
  std::vector<uint32_t> unsure_;  // blocks whose largest count is to be found again
  const uint16_t* counts_ = nullptr;

  // The tally.
  enum class Order { species, full, afterBirth, afterDeath };
  Order order_ = Order::species;
  int32_t p_ = 0;
  int64_t lastRaised_ = -1;  // after a birth: the last row present up to row p
  int64_t raisedTotal_ = 0;  // its individuals and those before it
  size_t runFirst_ = 0;      // after a death: the run of species p, p + 1, ... present
  size_t runEnd_ = 0;
};

}  // namespace varokin::fast
