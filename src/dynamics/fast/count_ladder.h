// The order that the exchange sort of a full tally gives a cell's species,
// kept up to date as counts change by one, so that a pick finds its species
// without sorting.
//
// The sort puts the counts in descending order; only the order among
// species of equal count needs working out. For a count v, take the species
// of count v or more in species order, from the first of count v on, and
// read each as a join (count v) or a turn (a larger count). The sort leaves
// the species of count v in the order of a queue that every join enters at
// the back and every turn rotates by one: on a tape written one cell per
// join or turn, a join writes its species and the turn number r copies
// cell r, and the queue at the end is the last cells of the tape. So the
// species at place i of the queue is found by following copies back: from
// the cell R + i (R turns), a turn leads to the cell numbered by the turns
// before it, until a join names the species; a run of turns between two
// joins is crossed in one step.
//
// Each distinct count v keeps its species of count v or more as bits (1 for
// a larger count) in species order, and its own species; the ones of a
// count are the bits of the next larger count, in the same order, like the
// rungs of a ladder. The lowest rung covers every species present, so its
// own species are the cell's list at its zeros, and those of the rung above
// it the cell's list at the lowest rung's ones at its zeros: the lowest
// rungs, whose lists are the longest, keep none, which spares them their
// shifts.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/cell_grid.h"
#include "dynamics/fast/dynamic_bits.h"

namespace varokin::fast {

class CountLadder {
 public:
  // The ladder of the species of a cell, in species order.
  void Build(std::span<const CellEntry> entries);

  // Species s, at `position` among the species present (a species new to
  // the cell: where it comes), goes from `before` to before + 1 individuals.
  void Increment(int32_t s, int32_t before, size_t position);
  // Species s, at `position` among the species present, goes from `before`
  // (1 or more) to before - 1 individuals.
  void Decrement(int32_t s, int32_t before, size_t position);
  // Ends a series of changes; `entries` is the cell's list after them.
  // Settled: whether Settle has nothing to do.
  void Settle(std::span<const CellEntry> entries);
  bool Settled() const { return !unlisted_; }
  bool Empty() const { return rungs_.empty(); }

  // The row in the sorted list of the first individual whose running sum
  // exceeds `threshold`, and its species; row 0 when the cell has no more.
  // On the lowest rungs the species is known only by its position among the
  // species present (species 0).
  static constexpr size_t kUnknown = ~size_t{0};
  struct Pick {
    int32_t row = 0;
    int32_t species = 0;
    size_t position = kUnknown;  // among the species present, when on the lowest rungs
  };
  // `offset` is added to every count of the ladder: the individuals of a
  // species are its count plus the offset.
  Pick Locate(int64_t threshold, int32_t offset = 0) const;
  // Row 1 of the sorted list (the cell holds someone).
  Pick First() const;

  // The first invariant that does not hold against `entries`, the cell's
  // list (every change settled), described; nothing when all hold: a rung
  // for each count present, in ascending order, whose bits mark the larger
  // counts among the species of its count or more, whose head counts its
  // species, and which lists them from kListedFrom on.
  std::optional<std::string> BrokenInvariant(std::span<const CellEntry> entries) const;

 private:
  struct Rung {
    int32_t count = 0;
    DynamicBits larger;            // species of this count or more: 1 for a larger count
    std::vector<int32_t> members;  // species of this count, in species order, when listed
    // Rungs from kListedFrom on list their species; a rung that moves up
    // there lists them when the changes settle.
    bool listed = false;
  };
  // Below it a rung finds a species' place by counting bits on the rungs
  // under it, which costs less than searching and shifting a long list; on
  // the higher rungs, of fewer species each, the list costs less.
  static constexpr size_t kListedFrom = 5;
  // The count and number of species of each rung, side by side, so that a
  // pick or a change finds its rung reading a few cache lines.
  struct Head {
    int32_t count = 0;
    int32_t members = 0;
  };
  size_t RungOf(int32_t count) const;  // the rung of a count in use
  // The species at `place` among those of rung `at`'s count: from the list
  // of the rung, or (species 0) its position among the species present.
  struct Resolved {
    int32_t species = 0;
    size_t position = kUnknown;
  };
  Resolved Resolve(size_t at, size_t place) const;
  // Takes s off the list of rung `at`, whose count it has, and returns its
  // place there; `position` is its place among the species present.
  size_t PlaceOf(size_t at, int32_t s, size_t position);
  // Adds s to the list of rung `at`, where it has the zero at `place`.
  void Join(size_t at, int32_t s, size_t place);
  // A new rung; `species` is its one species.
  void InsertRung(size_t at, int32_t count, DynamicBits larger, int32_t species);
  void EraseRung(size_t at);
  void CountMembers(size_t at) {
    heads_[at].members = static_cast<int32_t>(rungs_[at].larger.Size() - rungs_[at].larger.Ones());
  }

  std::vector<Rung> rungs_;  // ascending counts; the lowest covers every species present
  std::vector<Head> heads_;  // one per rung
  bool unlisted_ = false;    // a rung from kListedFrom on waits for its list
};

}  // namespace varokin::fast
