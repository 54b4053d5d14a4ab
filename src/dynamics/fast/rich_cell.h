// The draw list of a cell with many species, kept between tallies and
// brought up to date count by count: the sums of the cell's counts over
// blocks of rows and the ladder of equal counts, beside the cell's own list
// in the grid, which it reads. A pick in any tally mode then costs about the
// logarithm of the species present instead of a pass over them.
//
// The list after a tally is the species order with one reordering, and each
// mode's pick is worked out from running sums in species order:
// - full: descending counts, species of equal count in the order of the
//   count ladder;
// - after a birth from row p: one upward pass over the species up to row p
//   carries each of its records (a count at least as large as all below it
//   up to p) up to just below the next record; the list is the species order
//   with each record moved to the front of the stretch it ends;
// - after a death from row p: one downward pass over the run of species p,
//   p + 1, ... present, which carries each of its records (a count no larger
//   than all above it in the run) down to just above the next one.
// Rows are those of the full cell list, whose rows of count 0 the passes
// shift as the fast list's comments explain.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/cell_grid.h"
#include "dynamics/draw/tally_mode.h"
#include "dynamics/fast/count_ladder.h"
#include "dynamics/fast/row_summary.h"

namespace varokin::fast {

class RichCell {
 public:
  // The cell holding `entries`.
  explicit RichCell(std::span<const CellEntry> entries);

  // Species s, at `position` in the list (or entering there), went from
  // `before` to `after` individuals.
  struct Change {
    int32_t s = 0;
    size_t position = 0;
    int32_t before = 0;
    int32_t after = 0;
  };
  // A change by one individual. Changes are taken in the grid's order;
  // Settle ends a series of them.
  void Apply(const Change& change);
  // `entries` is the list after the changes applied.
  void Settle(std::span<const CellEntry> entries);

  // The cell's list as it is now, for the tally and picks that follow (until
  // the next change of the grid). The picks of a full tally may follow
  // changes made since the tally, not yet applied: `since`, in the grid's
  // order.
  void See(std::span<const CellEntry> entries, std::span<const Change> since = {}) {
    entries_ = entries;
    since_ = since;
  }

  // Prepares the picks of a tally in `mode` from row p; p = 0 leaves the
  // species order.
  void Tally(TallyMode mode, int32_t p);
  struct Pick {
    int32_t row = 0;  // 0: no row
    int32_t species = 0;
    size_t position = kUnknown;  // of the species in the cell's list, when known
  };
  static constexpr size_t kUnknown = CountLadder::kUnknown;
  // The individual with `threshold` individuals before it in list order
  // (threshold below the total).
  Pick Find(int64_t threshold) const;
  // The species at row 1 of the list.
  int32_t FirstRowSpecies() const;

  // The first invariant that does not hold against `entries`, the cell's
  // list after the changes settled, described; nothing when all hold: its
  // row summary and its count ladder agree with the list.
  std::optional<std::string> BrokenInvariant(std::span<const CellEntry> entries) const;

 private:
  struct Crossing {
    size_t position = 0;  // in entries_
    int64_t before = 0;   // individuals of the positions before it
  };
  // The position of the individual with `threshold` individuals before it
  // in species order.
  Crossing CrossingAt(int64_t threshold) const;
  // Individuals of positions 0 .. position - 1.
  int64_t SumBefore(size_t position) const;
  // The first position of the largest count of positions first .. last.
  size_t FirstLargest(size_t first, size_t last) const;
  // The last position before `position` whose count is at least `count`;
  // -1 when there is none.
  int64_t LastAtLeastBefore(size_t position, int32_t count) const;
  int32_t BlockAt(size_t position) const { return RowSummary::BlockOf(entries_[position].species); }
  // The position in the list of the first species of block `block` (or of
  // the blocks after it).
  size_t BlockStart(int32_t block) const;

  // The species at `position` of the list as tallied, before the changes
  // since, and its position now (kUnknown when it has left).
  Pick Tallied(int32_t row, size_t position) const;
  // The species at `position`, at its row in species order moved by `shift`.
  Pick At(size_t position, int32_t shift) const;
  Pick FindAfterBirth(int64_t threshold) const;
  Pick FindAfterDeath(int64_t threshold) const;

  std::span<const CellEntry> entries_;  // the grid's list of the cell, species order
  std::span<const Change> since_;
  RowSummary summary_;
  bool rebuildSummary_ = false;  // a species beyond the rows it covers came
  CountLadder ladder_;

  // The tally.
  enum class Order { species, full, afterBirth, afterDeath };
  Order order_ = Order::species;
  int32_t p_ = 0;
  int64_t lastRaised_ = -1;  // after a birth: the last position at or before row p
  int64_t raisedTotal_ = 0;  // its individuals and those before it
  size_t runFirst_ = 0;      // after a death: the run of species p, p + 1, ...
  size_t runEnd_ = 0;
};

}  // namespace varokin::fast
