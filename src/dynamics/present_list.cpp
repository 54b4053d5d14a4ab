#include "dynamics/present_list.h"

#include <algorithm>
#include <utility>

namespace varokin {

void PresentList::Tally(const CellGrid& grid, int32_t species, int32_t x, int32_t y, TallyMode mode, int32_t p) {
  lastMode_ = mode;
  entries_.clear();
  rows_.clear();
  cellTotal_ = 0.0f;
  for (const CellEntry& entry : grid.Entries(x, y)) {
    if (entry.species > species) break;
    entries_.push_back(Entry{entry.species, entry.count});
    rows_.push_back(entry.species);
    cellTotal_ = cellTotal_ + static_cast<float>(entry.count);
  }
  if (cellTotal_ == 0.0f || (mode != TallyMode::full && p == 0)) return;

  switch (mode) {
    case TallyMode::full:
      FullSort();
      break;
    case TallyMode::afterBirth:
      PassAfterBirth(p);
      break;
    case TallyMode::afterDeath:
      PassAfterDeath(p);
      break;
  }
}

// The exchange sort of the full list moves every row of count 0 behind the
// species present without changing their order among themselves: a row of
// count 0 at position i takes the first present species after it and goes to
// that species' place, which is what the sort of the present species alone
// does with that species. So the present species are sorted alone and take
// rows 1, 2, ...
void PresentList::FullSort() {
  const auto n = entries_.size();
  for (size_t i = 0; i + 1 < n; ++i) {
    for (size_t j = i + 1; j < n; ++j) {
      if (entries_[j].count > entries_[i].count) std::swap(entries_[i], entries_[j]);
    }
  }
  for (size_t i = 0; i < n; ++i) rows_[i] = static_cast<int32_t>(i) + 1;
}

// The upward pass from row p carries a present species up past every row of
// count 0, and a carried 0 stops at once: among the present species it is
// the same pass from the last one at or above row p. Every row of count 0
// above that species moves down by one, so the positions of the present
// species become row 1 and, for the others above it, one row below their
// species' row; the rest keep their rows.
void PresentList::PassAfterBirth(int32_t p) {
  const auto start = static_cast<size_t>(
      std::upper_bound(rows_.begin(), rows_.end(), p) - rows_.begin());  // present species at rows <= p
  if (start == 0) return;
  for (size_t k = start - 1; k >= 1; --k) {
    if (entries_[k].count > entries_[k - 1].count) std::swap(entries_[k], entries_[k - 1]);
  }
  for (size_t k = start - 1; k >= 1; --k) rows_[k] = rows_[k - 1] + 1;
  rows_[0] = 1;
}

// The downward pass from row p compares present species only as long as they
// follow one another in species order from p: once the carried row meets a
// row of count 0, that 0 is carried to the end, every present species after
// it moves up one row and none of them is compared with another. So the
// pass runs over the present species p, p + 1, ... up to the first absent
// species z; they keep their rows, and those after z get one row less.
void PresentList::PassAfterDeath(int32_t p) {
  const auto n = entries_.size();
  const auto first = static_cast<size_t>(std::lower_bound(rows_.begin(), rows_.end(), p) - rows_.begin());
  size_t last = first;  // one past the run of species p, p + 1, ...
  while (last < n && rows_[last] == p + static_cast<int32_t>(last - first)) ++last;
  for (size_t k = first; k + 1 < last; ++k) {
    if (entries_[k].count < entries_[k + 1].count) std::swap(entries_[k], entries_[k + 1]);
  }
  for (size_t k = last; k < n; ++k) rows_[k] -= 1;
}

int32_t PresentList::Pick(RandomStream& random) {
  const auto n = entries_.size();
  cumulativeCounts_.resize(n);
  float sum = 0.0f;
  for (size_t k = 0; k < n; ++k) {
    sum = sum + static_cast<float>(entries_[k].count);
    cumulativeCounts_[k] = sum;
  }
  const float r = random.Uniform() * sum;
  lastPick_ = 0;
  for (size_t k = 0; k < n; ++k) {
    if (r < cumulativeCounts_[k]) {
      lastPick_ = rows_[k];
      break;
    }
  }
  return lastPick_;
}

// A row of count 0 is never picked; row 1, asked for when picks fail too
// often, holds species 1 whenever no present species is there: no pass moves
// another row of count 0 to the top.
int32_t PresentList::SpeciesAt(int32_t row) const {
  const auto at = std::lower_bound(rows_.begin(), rows_.end(), row);
  if (at != rows_.end() && *at == row) return entries_[static_cast<size_t>(at - rows_.begin())].species;
  return row == 1 ? 1 : 0;
}

}  // namespace varokin
