#include "dynamics/fast/rich_cell.h"

#include <algorithm>

#include "base/sorted_search.h"

namespace varokin::fast {

namespace {

size_t PositionOf(std::span<const CellEntry> entries, int32_t s) {
  return GuessedFirstNotBelow(entries, s, [](const CellEntry& e) { return e.species; });
}

// The rows the summary of a list covers: up to its last species.
int32_t RowsOf(std::span<const CellEntry> entries) { return entries.empty() ? 1 : entries.back().species; }

}  // namespace

RichCell::RichCell(std::span<const CellEntry> entries) {
  summary_.Build(entries, RowsOf(entries));
  ladder_.Build(entries);
}

void RichCell::Apply(const Change& change) {
  if (!summary_.Covers(change.s)) rebuildSummary_ = true;
  if (!rebuildSummary_) summary_.Change(change.s, change.before, change.after);
  if (change.after > change.before) {
    ladder_.Increment(change.s, change.before, change.position);
  } else {
    ladder_.Decrement(change.s, change.before, change.position);
  }
}

void RichCell::Settle(std::span<const CellEntry> entries) {
  if (rebuildSummary_) {
    summary_.Build(entries, RowsOf(entries));
    rebuildSummary_ = false;
  } else {
    summary_.Settle(entries);
  }
  ladder_.Settle(entries);
}

size_t RichCell::BlockStart(int32_t block) const { return static_cast<size_t>(summary_.Preceding(block).present); }

RichCell::Crossing RichCell::CrossingAt(int64_t threshold) const {
  RowSummary::Before before;
  summary_.BlockOfIndividual(threshold, before);
  Crossing crossing{static_cast<size_t>(before.present), before.individuals};
  while (crossing.before + entries_[crossing.position].count <= threshold) {
    crossing.before += entries_[crossing.position].count;
    ++crossing.position;
  }
  return crossing;
}

int64_t RichCell::SumBefore(size_t position) const {
  if (position == entries_.size()) return summary_.Total();
  const RowSummary::Before before = summary_.Preceding(BlockAt(position));
  int64_t sum = before.individuals;
  for (auto k = static_cast<size_t>(before.present); k < position; ++k) sum += entries_[k].count;
  return sum;
}

size_t RichCell::FirstLargest(size_t first, size_t last) const {
  auto firstOfLargest = [this](size_t from, size_t to) {
    size_t at = from;
    for (size_t k = from + 1; k <= to; ++k) {
      if (entries_[k].count > entries_[at].count) at = k;
    }
    return at;
  };
  const int32_t firstBlock = BlockAt(first);
  const int32_t lastBlock = BlockAt(last);
  if (firstBlock == lastBlock) return firstOfLargest(first, last);
  size_t at = firstOfLargest(first, BlockStart(firstBlock + 1) - 1);
  // The blocks in between, through their largest counts.
  const int32_t middle = summary_.LargestIn(firstBlock + 1, lastBlock - 1);
  if (middle > entries_[at].count) {
    at = BlockStart(summary_.FirstAtLeast(firstBlock + 1, lastBlock - 1, middle));
    while (entries_[at].count != middle) ++at;
  }
  const size_t tail = firstOfLargest(BlockStart(lastBlock), last);
  return entries_[tail].count > entries_[at].count ? tail : at;
}

int64_t RichCell::LastAtLeastBefore(size_t position, int32_t count) const {
  if (position == 0) return -1;
  const int32_t block = BlockAt(position - 1);
  const size_t start = BlockStart(block);
  for (size_t k = position; k-- > start;) {
    if (entries_[k].count >= count) return static_cast<int64_t>(k);
  }
  const int32_t found = summary_.LastAtLeast(0, block - 1, count);
  if (found < 0) return -1;
  const size_t foundStart = BlockStart(found);
  for (size_t k = BlockStart(found + 1); k-- > foundStart;) {
    if (entries_[k].count >= count) return static_cast<int64_t>(k);
  }
  return -1;
}

void RichCell::Tally(TallyMode mode, int32_t p) {
  p_ = p;
  if (mode == TallyMode::full) {
    order_ = Order::full;
  } else if (p == 0) {
    order_ = Order::species;
  } else if (mode == TallyMode::afterBirth) {
    order_ = Order::afterBirth;
    lastRaised_ = static_cast<int64_t>(PositionOf(entries_, p + 1)) - 1;
    raisedTotal_ = lastRaised_ < 0 ? 0 : SumBefore(static_cast<size_t>(lastRaised_) + 1);
  } else {
    order_ = Order::afterDeath;
    runFirst_ = PositionOf(entries_, p);
    runEnd_ = runFirst_;
    while (runEnd_ < entries_.size() && entries_[runEnd_].species == p + static_cast<int32_t>(runEnd_ - runFirst_)) {
      ++runEnd_;
    }
  }
}

RichCell::Pick RichCell::Find(int64_t threshold) const {
  switch (order_) {
    case Order::full: {
      const CountLadder::Pick pick = ladder_.Locate(threshold);
      if (pick.species == 0 && pick.row != 0) return Tallied(pick.row, pick.position);
      return Pick{pick.row, pick.species, pick.position};
    }
    case Order::afterBirth:
      return FindAfterBirth(threshold);
    case Order::afterDeath:
      return FindAfterDeath(threshold);
    case Order::species:
      break;
  }
  return At(CrossingAt(threshold).position, 0);
}

RichCell::Pick RichCell::Tallied(int32_t row, size_t position) const {
  for (const Change& change : since_) {
    if (change.before == 0) {
      if (position >= change.position) ++position;
    } else if (change.after == 0) {
      if (position == change.position) return Pick{row, change.s, kUnknown};
      if (position > change.position) --position;
    }
  }
  return Pick{row, entries_[position].species, position};
}

RichCell::Pick RichCell::At(size_t position, int32_t shift) const {
  const int32_t s = entries_[position].species;
  return Pick{s + shift, s, position};
}

// The records of the upward pass cut the species up to the last one raised
// into stretches, each ending in a record; the pass moves every record to
// the front of its stretch, so a stretch holds the same individuals as in
// species order. The individual is found in the stretch of its position in
// species order: at its record, or one place later than in species order.
RichCell::Pick RichCell::FindAfterBirth(int64_t threshold) const {
  if (threshold >= raisedTotal_) return At(CrossingAt(threshold).position, 0);
  const Crossing crossing = CrossingAt(threshold);
  const size_t record = FirstLargest(crossing.position, static_cast<size_t>(lastRaised_));
  const int32_t count = entries_[record].count;
  const int64_t previous = LastAtLeastBefore(crossing.position, count);
  const int64_t stretchBefore = previous < 0 ? 0 : SumBefore(static_cast<size_t>(previous) + 1);
  if (threshold < stretchBefore + count) {
    const int32_t row = previous < 0 ? 1 : entries_[static_cast<size_t>(previous)].species + 1;
    return Pick{row, entries_[record].species, record};
  }
  return At(CrossingAt(threshold - count).position, 1);
}

// The records of the downward pass over the run cut it into stretches, each
// starting with a record that the pass moves to the stretch's end.
RichCell::Pick RichCell::FindAfterDeath(int64_t threshold) const {
  const Crossing crossing = CrossingAt(threshold);
  const size_t x = crossing.position;
  if (x < runFirst_) return At(x, 0);
  if (x >= runEnd_) return At(x, -1);
  // The record of the stretch: the last smallest count of the run up to x.
  size_t record = runFirst_;
  for (size_t k = runFirst_; k <= x; ++k) {
    if (entries_[k].count <= entries_[record].count) record = k;
  }
  const int32_t count = entries_[record].count;
  size_t next = x + 1;  // the next record, or the end of the run
  int64_t stretchEnd = crossing.before + entries_[x].count;
  while (next < runEnd_ && entries_[next].count > count) stretchEnd += entries_[next++].count;
  if (threshold < stretchEnd - count) return At(CrossingAt(threshold + count).position, -1);
  return Pick{p_ + static_cast<int32_t>(next - 1 - runFirst_), entries_[record].species, record};
}

int32_t RichCell::FirstRowSpecies() const {
  switch (order_) {
    case Order::full: {
      const CountLadder::Pick first = ladder_.First();
      return first.species != 0 ? first.species : Tallied(1, first.position).species;
    }
    case Order::afterBirth:
      return lastRaised_ < 0 ? 1 : entries_[FirstLargest(0, static_cast<size_t>(lastRaised_))].species;
    case Order::afterDeath:
      if (p_ != 1) return 1;
      if (runEnd_ == runFirst_) return entries_.front().species == 2 ? 2 : 1;
      if (runEnd_ - runFirst_ == 1 || entries_[1].count <= entries_[0].count) return entries_[0].species;
      return entries_[1].species;
    case Order::species:
      break;
  }
  return 1;
}

}  // namespace varokin::fast
