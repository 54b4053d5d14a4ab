/*
 * Lays out one cell's counts in species order, reorders them by the mode, and draws a row with a
 * chance proportional to its count. Pick works on the rows the last Tally left. After reordering,
 * a row number is a position and no longer a species.
 */
#include "dynamics/reference/cell_list.h"

#include <utility>

namespace varokin::reference {

CellList::CellList(int32_t capacity)
    : rows_(static_cast<size_t>(capacity) + 1), cumulativeCounts_(static_cast<size_t>(capacity) + 1, 0.0f) {}

void CellList::Tally(const CellGrid& grid, int32_t species, int32_t x, int32_t y, TallyMode mode, int32_t p) {
  lastMode_ = mode;
  pickedSpecies_ = 0;
  rowsInUse_ = species;
  cellTotal_ = 0.0f;
  for (int32_t s = 1; s <= species; ++s) rows_[static_cast<size_t>(s)] = Row{s, 0};
  grid.ForEachEntry(x, y, [this, species](const CellEntry& entry) {
    if (entry.species <= species) rows_[static_cast<size_t>(entry.species)].count = entry.count;
  });
  for (int32_t s = 1; s <= species; ++s) cellTotal_ = cellTotal_ + static_cast<float>(CountAt(s));
  if (cellTotal_ == 0.0f || (mode != TallyMode::full && p == 0)) return;

  switch (mode) {
    case TallyMode::full:
      // This exchange sort does not keep ties in order: counts 2, 2, 3 end as species 3, 2, 1.
      // Another sort would change which row a draw returns.
      for (int32_t i = 1; i <= species - 1; ++i) {
        for (int32_t j = i + 1; j <= species; ++j) {
          if (CountAt(j) > CountAt(i)) Swap(i, j);
        }
      }
      break;
    case TallyMode::afterDeath:
      // One pass over the fresh species order, not a full sort: from p = 1, counts 3, 4, 4 become
      // 4, 4, 3.
      for (int32_t k = p; k <= species - 1; ++k) {
        if (CountAt(k) < CountAt(k + 1)) Swap(k, k + 1);
      }
      break;
    case TallyMode::afterBirth:
      for (int32_t k = p; k >= 2; --k) {
        if (CountAt(k) > CountAt(k - 1)) Swap(k, k - 1);
      }
      break;
  }
}

int32_t CellList::Pick(RandomStream& random) {
  float total = 0.0f;
  if (rowsInUse_ >= 1) {
    cumulativeCounts_[1] = static_cast<float>(CountAt(1));
    for (int32_t k = 2; k <= rowsInUse_; ++k) {
      cumulativeCounts_[static_cast<size_t>(k)] =
          cumulativeCounts_[static_cast<size_t>(k - 1)] + static_cast<float>(CountAt(k));
    }
    total = cumulativeCounts_[static_cast<size_t>(rowsInUse_)];
  }
  const float r = random.Uniform() * total;
  lastPick_ = 0;
  pickedSpecies_ = 0;
  for (int32_t k = 1; k <= rowsInUse_; ++k) {
    // The strict comparison passes over rows of count 0: with counts 3, 0, 2, r = 3 picks row 3.
    // An empty list yields 0, though a deviate is still drawn.
    if (r < cumulativeCounts_[static_cast<size_t>(k)]) {
      lastPick_ = k;
      pickedSpecies_ = rows_[static_cast<size_t>(k)].species;
      break;
    }
  }
  return lastPick_;
}

}  // namespace varokin::reference
