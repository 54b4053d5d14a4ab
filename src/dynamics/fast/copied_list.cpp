#include "dynamics/fast/copied_list.h"

#include <algorithm>
#include <functional>
#include <utility>

namespace varokin::fast {

void CopiedList::Tally(std::span<const CellEntry> held, int64_t total, TallyMode mode, int32_t p) {
  order_ = Order::species;
  p_ = p;
  pickedSpecies_ = 0;
  pickedPosition_ = kUnknown;
  entries_.assign(held.begin(), held.end());
  total_ = total;
  if (total_ <= kExactFloatSums) {
    cellTotal_ = static_cast<float>(total_);
  } else {
    cellTotal_ = 0.0f;  // summed in species order, rounding as it goes
    for (const Entry& entry : entries_) cellTotal_ = cellTotal_ + static_cast<float>(entry.count);
  }
  if (cellTotal_ == 0.0f || (mode != TallyMode::full && p == 0)) return;

  switch (mode) {
    case TallyMode::full:
      order_ = Order::sorted;
      membersCounted_ = false;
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
// rows 1, 2, ...: first the species of the largest count, then those of the
// next count present, and so on.
void CopiedList::CountMembers() const {
  if (membersCounted_) return;
  membersCounted_ = true;
  // One pass finds the largest count and counts the species of every count
  // up to `bound`, on slots that are zero from the last ones counted on.
  std::fill_n(members_.begin(), countedSlots_, 0);
  const size_t bound = 4 * entries_.size() + 64;
  if (members_.size() <= bound) members_.resize(bound + 1);
  int32_t largest = 0;
  for (const Entry& entry : entries_) {
    largest = std::max(largest, entry.count);
    if (static_cast<size_t>(entry.count) <= bound) ++members_[static_cast<size_t>(entry.count)];
  }
  largest_ = largest;
  perCount_ = static_cast<size_t>(largest) <= bound;
  countedSlots_ = std::min(static_cast<size_t>(largest), bound) + 1;
  if (perCount_) return;
  countsDown_.clear();  // few species and large counts: sort the counts
  for (const Entry& entry : entries_) countsDown_.push_back(entry.count);
  std::sort(countsDown_.begin(), countsDown_.end(), std::greater<>());
}

template <class Reached>
CopiedList::Level CopiedList::FirstLevel(Reached reached) const {
  CountMembers();
  Level level;
  auto next = [&level](int32_t count, size_t members) {
    level.speciesBefore += members;
    level.individualsBefore += int64_t{count} * static_cast<int64_t>(members);
  };
  if (perCount_) {
    for (int32_t count = largest_; count >= 1; --count) {
      const auto members = static_cast<size_t>(members_[static_cast<size_t>(count)]);
      if (members == 0) continue;
      level.count = count;
      level.members = members;
      if (reached(level)) return level;
      next(count, members);
    }
  } else {
    const size_t n = countsDown_.size();
    for (size_t k = 0; k < n;) {
      size_t end = k;
      while (end < n && countsDown_[end] == countsDown_[k]) ++end;
      level.count = countsDown_[k];
      level.members = end - k;
      if (reached(level)) return level;
      next(level.count, level.members);
      k = end;
    }
  }
  level.count = 0;
  level.members = 0;
  return level;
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
// species at its front to the back. The queue at the end is their order;
// on a tape that each join and each such turn extends by one cell, it is
// the last cells.
size_t CopiedList::GroupMember(int32_t count, size_t members, size_t index) const {
  if (members == 1) {  // a queue of one: the larger counts leave it as it is
    size_t k = 0;
    while (entries_[k].count != count) ++k;
    return k;
  }
  if (tape_.size() < entries_.size()) tape_.resize(entries_.size());
  size_t front = 0;
  size_t end = 0;
  for (size_t k = 0; k < entries_.size(); ++k) {
    if (entries_[k].count == count) {
      tape_[end++] = k;
    } else if (entries_[k].count > count && end > front) {
      tape_[end++] = tape_[front++];
    }
  }
  return tape_[front + index];
}

void CopiedList::ExchangeSort() {
  const auto n = entries_.size();
  for (size_t i = 0; i + 1 < n; ++i) {
    for (size_t j = i + 1; j < n; ++j) {
      if (entries_[j].count > entries_[i].count) std::swap(entries_[i], entries_[j]);
    }
  }
  order_ = Order::exchanged;
}

// The upward pass from row p carries a present species up past every row of
// count 0, and a carried 0 stops at once: among the present species it is
// the same pass from the last one at or above row p. Every row of count 0
// above that species moves down by one, so the positions of the present
// species become row 1 and, for the others above it, one row below their
// species' row; the rest keep their rows.
void CopiedList::PassAfterBirth(int32_t p) {
  const auto start =
      static_cast<size_t>(std::upper_bound(entries_.begin(), entries_.end(), p,
                                           [](int32_t row, const Entry& entry) { return row < entry.species; }) -
                          entries_.begin());
  if (start == 0) return;  // no present species at rows <= p
  order_ = Order::afterBirth;
  raised_ = start;
  if (raisedRows_.size() < start) raisedRows_.resize(start);
  raisedRows_[0] = 1;
  for (size_t k = 1; k < start; ++k) raisedRows_[k] = entries_[k - 1].species + 1;
  for (size_t k = start - 1; k >= 1; --k) {
    if (entries_[k].count > entries_[k - 1].count) std::swap(entries_[k], entries_[k - 1]);
  }
}

// The downward pass from row p compares present species only as long as they
// follow one another in species order from p: once the carried row meets a
// row of count 0, that 0 is carried to the end, every present species after
// it moves up one row and none of them is compared with another. So the
// pass runs over the present species p, p + 1, ... up to the first absent
// species; they keep their rows, and those after it get one row less.
void CopiedList::PassAfterDeath(int32_t p) {
  const auto n = entries_.size();
  order_ = Order::afterDeath;
  runFirst_ =
      static_cast<size_t>(std::lower_bound(entries_.begin(), entries_.end(), p,
                                           [](const Entry& entry, int32_t row) { return entry.species < row; }) -
                          entries_.begin());
  runEnd_ = runFirst_;  // one past the run of species p, p + 1, ...
  while (runEnd_ < n && entries_[runEnd_].species == p + static_cast<int32_t>(runEnd_ - runFirst_)) ++runEnd_;
  for (size_t k = runFirst_; k + 1 < runEnd_; ++k) {
    if (entries_[k].count < entries_[k + 1].count) std::swap(entries_[k], entries_[k + 1]);
  }
}

int32_t CopiedList::Pick(float u) {
  pickedSpecies_ = 0;
  pickedPosition_ = kUnknown;
  if (total_ > kExactFloatSums) return PickByFloatSums(u);

  // Every running sum is exact: the first position whose sum exceeds the
  // draw r is the first whose sum exceeds floor(r), which the conversion
  // to an integer gives (r is not negative).
  const auto threshold = static_cast<int64_t>(u * static_cast<float>(total_));
  if (order_ == Order::sorted) return PickSorted(threshold);
  int64_t sum = 0;
  for (size_t k = 0; k < entries_.size(); ++k) {
    sum += entries_[k].count;
    if (threshold < sum) {
      pickedSpecies_ = entries_[k].species;
      // The passes reorder the positions up to the last raised or the run.
      const bool moved = (order_ == Order::afterBirth && k < raised_) ||
                         (order_ == Order::afterDeath && k >= runFirst_ && k < runEnd_);
      if (!moved) pickedPosition_ = k;
      return RowAt(k);
    }
  }
  return 0;
}

// The level of counts where the running sum passes the threshold, and the
// species of that count it reaches.
int32_t CopiedList::PickSorted(int64_t threshold) {
  const Level level = FirstLevel([threshold](const Level& l) {
    return threshold < l.individualsBefore + int64_t{l.count} * static_cast<int64_t>(l.members);
  });
  if (level.count == 0) return 0;
  // Below the total, at most 2^24 here: a 32-bit division.
  const auto index = static_cast<size_t>(static_cast<uint32_t>(threshold - level.individualsBefore) /
                                         static_cast<uint32_t>(level.count));
  pickedPosition_ = GroupMember(level.count, level.members, index);
  pickedSpecies_ = entries_[pickedPosition_].species;
  return static_cast<int32_t>(level.speciesBefore + index) + 1;
}

// A cell of more individuals than a float counts exactly: the running sums
// are float sums in list order, as the full list makes them.
int32_t CopiedList::PickByFloatSums(float u) {
  if (order_ == Order::sorted) ExchangeSort();
  const auto n = entries_.size();
  cumulativeCounts_.resize(n);
  float sum = 0.0f;
  for (size_t k = 0; k < n; ++k) {
    sum = sum + static_cast<float>(entries_[k].count);
    cumulativeCounts_[k] = sum;
  }
  const float r = u * sum;
  for (size_t k = 0; k < n; ++k) {
    if (r < cumulativeCounts_[k]) {
      pickedSpecies_ = entries_[k].species;
      return RowAt(k);
    }
  }
  return 0;
}

// A row of count 0 is never picked; row 1, asked for when picks fail too
// often, holds species 1 whenever no present species is there: no pass moves
// another row of count 0 to the top.
int32_t CopiedList::SpeciesAt(int32_t row) const {
  if (row <= 0) return 0;
  if (order_ == Order::sorted) {
    const auto position = static_cast<size_t>(row) - 1;
    if (position >= entries_.size()) return row == 1 ? 1 : 0;
    const Level level = FirstLevel([position](const Level& l) { return position < l.speciesBefore + l.members; });
    return entries_[GroupMember(level.count, level.members, position - level.speciesBefore)].species;
  }
  // The rows rise along the list.
  size_t low = 0;
  size_t high = entries_.size();
  while (low < high) {
    const size_t middle = (low + high) / 2;
    if (RowAt(middle) < row) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  if (low < entries_.size() && RowAt(low) == row) return entries_[low].species;
  return row == 1 ? 1 : 0;
}

}  // namespace varokin::fast
