// The list from which the fast engine draws individuals: only the species
// the tallied cell holds, in the order the full cell list (one row per
// species row, absent species as rows of count 0) has them after the same
// tally, each with the row it has there. Rows of count 0 are never picked
// and add nothing to a running sum, so every random value picks the same
// individual, with the same float sums, and returns the same row as the full
// list does.
//
// Four ways to get there, by the cell:
// - an empty cell, known from the grid's bitmap of occupied cells without
//   loading the cell;
// - a cell of one species, whose only species takes the row the tally gives
//   it, found without a list;
// - a cell of a few species (a list of entries in the grid), or of more
//   individuals than a float counts exactly, copied from the grid at the
//   tally (CopiedList);
// - a cell of many species (kept by rows in the grid): its RichCell, kept
//   from tally to tally and told of every change of a count by the grid.
//   Picks from a list see the cell as it was tallied, so the changes made to
//   the cell last tallied reach its RichCell at the next tally.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/cell_grid.h"
#include "dynamics/draw/draw_list.h"
#include "dynamics/fast/copied_list.h"
#include "dynamics/fast/rich_cell.h"

namespace varokin::fast {

class PresentList final : public DrawList, public CountListener {
 public:
  // Listens to the changes of `grid` from its first cell of many species on,
  // while it lives.
  explicit PresentList(CellGrid& grid);
  ~PresentList() override;
  PresentList(const PresentList&) = delete;
  PresentList& operator=(const PresentList&) = delete;

  void Tally(const CellGrid& grid, int32_t species, int32_t x, int32_t y, TallyMode mode, int32_t p) override;
  int32_t Pick(RandomStream& random) override;

  void CountChanged(int32_t x, int32_t y, int32_t s, int32_t before, int32_t after) override;

  // Tallies of cells whose float sums may round, which pick by the literal
  // float sums in list order.
  int64_t LiteralTallies() const { return literalTallies_; }

  // Against the grid: every RichCell agrees with its cell (the cell tallied
  // last with its cell as tallied, the changes made since undone), the list
  // listens to the grid while it keeps any, and the list of the last tally
  // holds its own invariants.
  std::optional<std::string> BrokenInvariant() const override;

 private:
  struct Change {
    int32_t s = 0;
    int32_t before = 0;
    int32_t after = 0;
  };
  size_t CellIndex(int32_t x, int32_t y) const;
  // Brings the RichCell of cell (x, y) up to the change; gives it up when it
  // cannot follow (a change by more than one, a species beyond its rows) or
  // the grid no longer keeps the cell by rows, or by as many rows.
  void Apply(size_t cell, int32_t x, int32_t y, const Change& change);
  bool StillKept(size_t cell, int32_t x, int32_t y) const;
  // The changes made to the cell last tallied (a rich one) since its tally.
  void CatchUp();
  // The RichCell of a cell kept by rows whose last species is in use, made
  // when missing; null for a cell that is to be copied.
  RichCell* RichFor(size_t cell, int32_t x, int32_t y, int32_t species);
  // The entries of the cell last tallied (a rich one) as tallied, copied;
  // the picks of its partial tallies after it changed draw from them.
  const CopiedList& AsTallied() const;
  int32_t SpeciesOfOtherRow(int32_t row) const override;
  // The entries of cell (x, y) in species order, copied from its counts of
  // rows when the grid keeps it by rows (valid until the next call).
  std::span<const CellEntry> EntriesOf(int32_t x, int32_t y) const;

  CellGrid& grid_;
  CountListener* previousListener_;              // given back when the list goes
  std::vector<std::unique_ptr<RichCell>> rich_;  // by cell; empty until the first
  static constexpr size_t kNoCell = ~size_t{0};

  enum class Source { empty, single, copied, rich };
  Source source_ = Source::empty;
  int32_t x_ = 0;  // the cell tallied
  int32_t y_ = 0;
  // A cell of one species: its species and the row it takes.
  int32_t singleSpecies_ = 0;
  int32_t singleRow_ = 0;
  CopiedList copied_;
  mutable std::vector<CellEntry> rowEntries_;
  // A tally of a rich cell, and the changes made to the cell since.
  RichCell* openRich_ = nullptr;
  size_t openCell_ = kNoCell;
  int32_t openX_ = 0;
  int32_t openY_ = 0;
  int32_t openP_ = 0;
  std::vector<Change> made_;
  mutable CopiedList tallied_;  // AsTallied's
  mutable size_t talliedChanges_ = ~size_t{0};
  int64_t total_ = 0;
  int64_t literalTallies_ = 0;
};

}  // namespace varokin::fast
