#include "dynamics/copied_list.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <utility>

namespace varokin {

void CopiedList::Tally(std::span<const CellEntry> held, TallyMode mode, int32_t p) {
  sorting_ = false;
  entries_.assign(held.begin(), held.end());
  total_ = 0;
  for (const CellEntry& entry : entries_) total_ += entry.count;
  rows_.clear();
  if (mode != TallyMode::full) {
    for (const CellEntry& entry : entries_) rows_.push_back(entry.species);
  }
  if (total_ <= kExactFloatSums) {
    cellTotal_ = static_cast<float>(total_);
  } else {
    cellTotal_ = 0.0f;  // summed in species order, rounding as it goes
    for (const Entry& entry : entries_) cellTotal_ = cellTotal_ + static_cast<float>(entry.count);
  }
  if (cellTotal_ == 0.0f || (mode != TallyMode::full && p == 0)) return;

  switch (mode) {
    case TallyMode::full:
      sorting_ = true;
      levelsMade_ = false;
      resolvedRow_ = 0;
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
void CopiedList::MakeLevels() const {
  if (levelsMade_) return;
  levelsMade_ = true;
  levels_.clear();
  int32_t largest = 0;
  for (const Entry& entry : entries_) largest = std::max(largest, entry.count);
  const size_t n = entries_.size();
  size_t species = 0;
  int64_t individuals = 0;
  auto addLevel = [&](int32_t count, size_t members) {
    species += members;
    individuals += int64_t{count} * static_cast<int64_t>(members);
    levels_.push_back(Level{count, species, individuals});
  };
  if (static_cast<size_t>(largest) <= 4 * n + 64) {
    histogram_.assign(static_cast<size_t>(largest) + 1, 0);
    for (const Entry& entry : entries_) ++histogram_[static_cast<size_t>(entry.count)];
    for (int32_t count = largest; count >= 1; --count) {
      if (histogram_[static_cast<size_t>(count)] > 0)
        addLevel(count, static_cast<size_t>(histogram_[static_cast<size_t>(count)]));
    }
    return;
  }
  histogram_.clear();  // few species and large counts: sort the counts
  for (const Entry& entry : entries_) histogram_.push_back(entry.count);
  std::sort(histogram_.begin(), histogram_.end(), std::greater<>());
  for (size_t k = 0; k < n;) {
    size_t end = k;
    while (end < n && histogram_[end] == histogram_[k]) ++end;
    addLevel(histogram_[k], end - k);
    k = end;
  }
}

int32_t CopiedList::SortedSpecies(size_t position) const {
  MakeLevels();
  const auto level = std::upper_bound(levels_.begin(), levels_.end(), position,
                                      [](size_t at, const Level& l) { return at < l.speciesThrough; });
  const size_t before = level == levels_.begin() ? 0 : std::prev(level)->speciesThrough;
  return GroupMember(level->count, level->speciesThrough - before, position - before);
}

// Which species of a count v comes where in the exchange sort. Pass i of the
// sort carries a chain of ever larger counts from position i on: each member
// goes to the place of the next, and the largest ends at position i. Among
// the species of count v or more, in their current order, a pass is the same
// pass of the sort of these species alone (smaller counts only ever sit
// between them), so the order of the species of count v depends only on
// where the larger counts lie between them. While larger counts remain, a
// pass whose first such species has count v moves it to the place of the
// first larger count after it, behind the other species of count v before
// that place; a pass that starts with a larger count leaves them as they
// are. In species order this is a queue: a species of count v joins at the
// back, and every larger count met while the queue is not empty sends the
// species at its front to the back. The queue at the end is their order.
int32_t CopiedList::GroupMember(int32_t count, size_t members, size_t index) const {
  group_.resize(members);
  size_t front = 0;
  size_t size = 0;
  auto wrap = [members](size_t at) { return at >= members ? at - members : at; };
  for (const Entry& entry : entries_) {
    if (entry.count == count) {
      group_[wrap(front + size++)] = entry.species;
    } else if (entry.count > count && size > 0) {
      group_[wrap(front + size)] = group_[front];
      front = wrap(front + 1);
    }
  }
  return group_[wrap(front + index)];
}

void CopiedList::ExchangeSort() {
  const auto n = entries_.size();
  for (size_t i = 0; i + 1 < n; ++i) {
    for (size_t j = i + 1; j < n; ++j) {
      if (entries_[j].count > entries_[i].count) std::swap(entries_[i], entries_[j]);
    }
  }
  sorting_ = false;
  rows_.resize(n);
  for (size_t k = 0; k < n; ++k) rows_[k] = static_cast<int32_t>(k) + 1;
}

// The upward pass from row p carries a present species up past every row of
// count 0, and a carried 0 stops at once: among the present species it is
// the same pass from the last one at or above row p. Every row of count 0
// above that species moves down by one, so the positions of the present
// species become row 1 and, for the others above it, one row below their
// species' row; the rest keep their rows.
void CopiedList::PassAfterBirth(int32_t p) {
  const auto start = static_cast<size_t>(std::upper_bound(rows_.begin(), rows_.end(), p) - rows_.begin());
  if (start == 0) return;  // no present species at rows <= p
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
// species; they keep their rows, and those after it get one row less.
void CopiedList::PassAfterDeath(int32_t p) {
  const auto n = entries_.size();
  const auto first = static_cast<size_t>(std::lower_bound(rows_.begin(), rows_.end(), p) - rows_.begin());
  size_t last = first;  // one past the run of species p, p + 1, ...
  while (last < n && rows_[last] == p + static_cast<int32_t>(last - first)) ++last;
  for (size_t k = first; k + 1 < last; ++k) {
    if (entries_[k].count < entries_[k + 1].count) std::swap(entries_[k], entries_[k + 1]);
  }
  for (size_t k = last; k < n; ++k) rows_[k] -= 1;
}

int32_t CopiedList::Pick(float u) {
  if (total_ > kExactFloatSums) return PickByFloatSums(u);

  // Every running sum is exact: the first position whose sum exceeds the
  // draw r is the first whose sum exceeds floor(r).
  const auto threshold = static_cast<int64_t>(std::floor(u * static_cast<float>(total_)));
  if (sorting_) {
    // The level of counts where the running sum passes the threshold, and
    // the species of that count it reaches.
    MakeLevels();
    const auto level = std::upper_bound(levels_.begin(), levels_.end(), threshold,
                                        [](int64_t t, const Level& l) { return t < l.individualsThrough; });
    if (level == levels_.end()) return 0;
    const bool first = level == levels_.begin();
    const int64_t into = threshold - (first ? 0 : std::prev(level)->individualsThrough);
    const size_t position = (first ? 0 : std::prev(level)->speciesThrough) + static_cast<size_t>(into / level->count);
    return static_cast<int32_t>(position) + 1;
  }
  int64_t sum = 0;
  for (size_t k = 0; k < entries_.size(); ++k) {
    sum += entries_[k].count;
    if (threshold < sum) return rows_[k];
  }
  return 0;
}

// A cell of more individuals than a float counts exactly: the running sums
// are float sums in list order, as the full list makes them.
int32_t CopiedList::PickByFloatSums(float u) {
  if (sorting_) ExchangeSort();
  const auto n = entries_.size();
  cumulativeCounts_.resize(n);
  float sum = 0.0f;
  for (size_t k = 0; k < n; ++k) {
    sum = sum + static_cast<float>(entries_[k].count);
    cumulativeCounts_[k] = sum;
  }
  const float r = u * sum;
  for (size_t k = 0; k < n; ++k) {
    if (r < cumulativeCounts_[k]) return rows_[k];
  }
  return 0;
}

// A row of count 0 is never picked; row 1, asked for when picks fail too
// often, holds species 1 whenever no present species is there: no pass moves
// another row of count 0 to the top.
int32_t CopiedList::SpeciesAt(int32_t row) const {
  if (row <= 0) return 0;
  if (sorting_) {
    const auto position = static_cast<size_t>(row) - 1;
    if (position >= entries_.size()) return row == 1 ? 1 : 0;
    if (row != resolvedRow_) {
      resolvedSpecies_ = SortedSpecies(position);
      resolvedRow_ = row;
    }
    return resolvedSpecies_;
  }
  const auto at = std::lower_bound(rows_.begin(), rows_.end(), row);
  if (at != rows_.end() && *at == row) return entries_[static_cast<size_t>(at - rows_.begin())].species;
  return row == 1 ? 1 : 0;
}

}  // namespace varokin
