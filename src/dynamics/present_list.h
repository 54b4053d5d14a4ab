// The list from which the fast engine draws individuals: only the species
// the tallied cell holds, in the order the full cell list (one row per
// species row, absent species as rows of count 0) has them after the same
// tally, each with the row it has there. Rows of count 0 are never picked
// and add nothing to a running sum, so every random value picks the same
// individual, with the same float sums, and returns the same row as the full
// list does; the work grows with the species present, not with all species.
#pragma once

#include <cstdint>
#include <vector>

#include "dynamics/draw_list.h"

namespace varokin {

class PresentList final : public DrawList {
 public:
  void Tally(const CellGrid& grid, int32_t species, int32_t x, int32_t y, TallyMode mode, int32_t p) override;
  int32_t Pick(RandomStream& random) override;
  float CellTotal() const override { return cellTotal_; }
  int32_t SpeciesAt(int32_t row) const override;
  TallyMode LastMode() const override { return lastMode_; }
  int32_t LastPick() const override { return lastPick_; }

 private:
  struct Entry {
    int32_t species = 0;
    int32_t count = 0;
  };
  void FullSort();
  // The passes of the two partial modes from row p, with the rows they leave.
  void PassAfterBirth(int32_t p);
  void PassAfterDeath(int32_t p);

  std::vector<Entry> entries_;  // list order
  std::vector<int32_t> rows_;   // row in the full list of each position, rising
  std::vector<float> cumulativeCounts_;
  float cellTotal_ = 0.0f;
  TallyMode lastMode_ = TallyMode::full;
  int32_t lastPick_ = 0;
};

}  // namespace varokin
