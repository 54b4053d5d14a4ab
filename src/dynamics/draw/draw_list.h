// The list of a cell from which the dynamics draw individuals (TallyCell and
// PickIndividual). Its order decides which individual a random value picks;
// every individual has the same chance. The literal cell list and the list of
// present species are two ways to compute the same picks.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/cell_grid.h"
#include "base/random_stream.h"
#include "dynamics/draw/tally_mode.h"

namespace varokin {

class DrawList {
 public:
  virtual ~DrawList() = default;
  // TallyCell: the list of cell (x, y) over species rows 1 .. species in
  // species order, CellTotal the sum of its counts in that order, then
  // reordered by `mode`; p is the row where the partial passes start (0: no
  // reordering).
  virtual void Tally(const CellGrid& grid, int32_t species, int32_t x, int32_t y, TallyMode mode, int32_t p) = 0;
  // PickIndividual: one uniform draw; the first row whose running sum of
  // counts exceeds the draw times the list's total, or 0 when none does.
  virtual int32_t Pick(RandomStream& random) = 0;
  float CellTotal() const { return cellTotal_; }
  // The species at a row that a pick returned (0 for row 0), or at row 1.
  // The engine asks for the species of the row just picked, mostly more than
  // once: that answer costs only a comparison.
  int32_t SpeciesAt(int32_t row) const {
    if (row == lastPick_ && pickedSpecies_ != 0) return pickedSpecies_;
    return SpeciesOfOtherRow(row);
  }
  TallyMode LastMode() const { return lastMode_; }
  int32_t LastPick() const { return lastPick_; }  // row of the latest pick, 0 included
  // The first invariant of what the list keeps between tallies that does not
  // hold against the grid, described; nothing when all hold (a list rebuilt
  // at every tally keeps nothing to check).
  virtual std::optional<std::string> BrokenInvariant() const { return std::nullopt; }

 protected:
  // SpeciesAt of a row whose species the last pick did not give.
  virtual int32_t SpeciesOfOtherRow(int32_t row) const = 0;

  // What every list keeps of its tally and its latest pick: CellTotal, the
  // mode, the row picked and its species (0: none, or not known).
  float cellTotal_ = 0.0f;
  TallyMode lastMode_ = TallyMode::full;
  int32_t lastPick_ = 0;
  int32_t pickedSpecies_ = 0;
};

}  // namespace varokin
