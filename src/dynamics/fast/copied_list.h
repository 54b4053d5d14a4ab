// The fast engine's list of a cell with few species, copied from the grid
// at every tally: only the species the tallied cell holds, in the order the
// full cell list (one row per species row, absent species as rows of count
// 0) has them after the same tally, each with the row it has there. Rows of count 0 are never picked
// and add nothing to a running sum, so every random value picks the same
// individual, with the same float sums, and returns the same row as the full
// list does; the work grows with the species present, not with all species.
//
// The exchange sort of a full tally is not carried out (unless the cell holds
// more individuals than a float counts exactly): a pick needs only the count
// at its place in descending order and which of the species of that count
// comes there, and the order of equal counts follows from a single pass over
// the cell (see GroupMember).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/cell_grid.h"
#include "dynamics/draw/tally_mode.h"

namespace varokin::fast {

class CopiedList {
 public:
  // The list of `held`, the species of the cell up to the rows in use, which
  // hold `total` individuals.
  void Tally(std::span<const CellEntry> held, int64_t total, TallyMode mode, int32_t p);
  // The row of the uniform value u, or 0; PickedSpecies is the species at it.
  int32_t Pick(float u);
  int32_t PickedSpecies() const { return pickedSpecies_; }
  // The place of the picked species among the entries it was tallied from
  // (in species order), when the order of the list tells it; else kUnknown.
  static constexpr size_t kUnknown = ~size_t{0};
  size_t PickedPosition() const { return pickedPosition_; }
  float CellTotal() const { return cellTotal_; }
  // The species at any row of the list, or at row 1.
  int32_t SpeciesAt(int32_t row) const;
  // Whether picks sum in float with rounding (the cell holds more
  // individuals than a float counts exactly).
  bool Literal() const { return total_ > kExactFloatSums; }

  // Up to this total every running sum of counts is a whole number that a
  // float holds exactly, so float sums in any order equal the integer sums.
  static constexpr int64_t kExactFloatSums = int64_t{1} << 24;

  // The first invariant of the list as tallied that does not hold,
  // described; nothing when all hold: species present once each with a
  // count above 0, in species order unless a pass or the exchange sort
  // moved them, rows rising, the total and CellTotal the sums of the counts,
  // the species of each count as counted for the picks of a full tally.
  std::optional<std::string> BrokenInvariant() const;

 private:
  using Entry = CellEntry;
  // The order the tally leaves: species order; the full tally's order,
  // worked out at the picks (sorted) or carried out by the exchange sort
  // (exchanged); the species order with the pass of a partial tally.
  enum class Order { species, sorted, exchanged, afterBirth, afterDeath };
  // The passes of the two partial modes from row p.
  void PassAfterBirth(int32_t p);
  void PassAfterDeath(int32_t p);
  // The row in the full list of the entry at position k of the list.
  int32_t RowAt(size_t k) const {
    switch (order_) {
      case Order::afterBirth:
        return k < raised_ ? raisedRows_[k] : entries_[k].species;
      case Order::afterDeath:
        return k < runFirst_ ? entries_[k].species
               : k < runEnd_ ? p_ + static_cast<int32_t>(k - runFirst_)
                             : entries_[k].species - 1;
      case Order::exchanged:
        return static_cast<int32_t>(k) + 1;
      case Order::species:
      case Order::sorted:
        break;
    }
    return entries_[k].species;
  }

  // A full tally: how many species have each count, made at the first pick.
  void CountMembers() const;
  // A place of the sorted list: the count there, the members of that count,
  // and the species and individuals before them.
  struct Level {
    int32_t count = 0;
    size_t members = 0;
    size_t speciesBefore = 0;
    int64_t individualsBefore = 0;
  };
  // The first level of the sorted list, in descending counts, for which
  // `reached(level)` holds; a level of count 0 when none does.
  template <class Reached>
  Level FirstLevel(Reached reached) const;
  // The position (in species order) of member `index` of the `members`
  // species of count `count`, in the order the exchange sort gives them.
  size_t GroupMember(int32_t count, size_t members, size_t index) const;
  // The exchange sort itself, for a cell whose float sums round.
  void ExchangeSort();

  int32_t PickSorted(int64_t threshold);
  int32_t PickByFloatSums(float u);

  std::vector<Entry> entries_;  // list order; species order for a full tally
  Order order_ = Order::species;
  int32_t p_ = 0;
  // After a birth: the rows of the positions the pass reordered.
  size_t raised_ = 0;
  std::vector<int32_t> raisedRows_;
  // After a death: the run of species p, p + 1, ... the pass reordered.
  size_t runFirst_ = 0;
  size_t runEnd_ = 0;
  mutable bool membersCounted_ = false;
  // With perCount_, members_ holds the species of each count 0 .. largest_
  // (zeros above); else (counts far above the species present) countsDown_
  // the counts themselves in descending order. members_ may hold counts
  // in its first countedSlots_ slots only.
  mutable bool perCount_ = false;
  mutable int32_t largest_ = 0;
  mutable std::vector<int32_t> members_;
  mutable size_t countedSlots_ = 0;
  mutable std::vector<int32_t> countsDown_;
  mutable std::vector<size_t> tape_;  // scratch of GroupMember
  int32_t pickedSpecies_ = 0;
  size_t pickedPosition_ = kUnknown;

  int64_t total_ = 0;  // the cell's individuals, exact
  float cellTotal_ = 0.0f;
  std::vector<float> cumulativeCounts_;
};

}  // namespace varokin::fast
