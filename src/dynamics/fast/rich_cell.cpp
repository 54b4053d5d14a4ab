#include "dynamics/fast/rich_cell.h"

#include <algorithm>
#include <bit>

namespace varokin::fast {

namespace {

constexpr size_t kStretchBlocks = RowSums::kStretchBlocks;

// The levels of counts of a cell of `words` words of rows whose largest
// count is `largest`: a power of two from 8 to 64, the levels taking about
// 8 KiB at most (cells of thousands of rows keep 8, whose seventh holds
// nearly every species), and no more than the counts need.
size_t LevelsFor(size_t words, int32_t largest) {
  constexpr size_t kLevelBytes = 8192;
  const size_t room = std::clamp<size_t>(std::bit_floor(std::max<size_t>(1, kLevelBytes / (8 * words))), 8, 64);
  const size_t needed = std::bit_ceil(static_cast<size_t>(largest) + 1);
  return std::clamp<size_t>(needed, 8, room);
}

}  // namespace

RichCell::RichCell(std::span<const uint16_t> counts, size_t rows) {
  const size_t words = rows / 64;
  int32_t largest = 0;
  for (size_t row = 0; row < rows; ++row) largest = std::max<int32_t>(largest, counts[row]);
  const size_t levels = LevelsFor(words, largest);
  const size_t levelBytes = CountLevels::Bytes(words, levels);
  block_ = std::make_unique<uint64_t[]>((levelBytes + RowSums::Bytes(words)) / sizeof(uint64_t));
  levels_.Place(block_.get(), words, levels);
  sums_.Place(block_.get() + levelBytes / sizeof(uint64_t), words);
  std::vector<CellEntry> high;
  for (size_t row = 0; row < rows; ++row) {
    const uint16_t count = counts[row];
    if (count == 0) continue;
    sums_.Add(row, count);
    sums_.Raise(row, count);
    const size_t top = std::min<size_t>(count, levels);
    for (size_t v = 1; v <= top; ++v) levels_.SetBit(v, row);
    topLevel_ = std::max(topLevel_, top);
    if (count >= levels) {
      high.push_back(CellEntry{static_cast<int32_t>(row) + 1, count - static_cast<int32_t>(Low())});
      highTotal_ += count;
    }
    lastRow_ = static_cast<int64_t>(row);
  }
  levels_.Recount();
  ladder_.Build(high);
}

bool RichCell::Apply(int32_t s, int32_t before, int32_t after) {
  const auto row = static_cast<size_t>(s) - 1;
  if (row >= Rows()) return false;
  const size_t high = levels_.Levels();
  const auto low = static_cast<int32_t>(Low());
  sums_.Add(row, after - before);
  if (after > before) {
    const auto v = static_cast<size_t>(after);
    if (v <= high) {
      if (v == high) ladder_.Increment(s, 0, levels_.Rank(high, row));
      levels_.Set(v, row);
      topLevel_ = std::max(topLevel_, v);
    } else {
      ladder_.Increment(s, before - low, levels_.Rank(high, row));
    }
    if (v >= high) highTotal_ += v == high ? static_cast<int64_t>(high) : 1;
    sums_.Raise(row, static_cast<uint16_t>(after));
    if (before == 0) lastRow_ = std::max(lastRow_, static_cast<int64_t>(row));
    return true;
  }
  const auto v = static_cast<size_t>(before);
  if (v <= high) {
    if (v == high) ladder_.Decrement(s, 1, levels_.Rank(high, row));
    levels_.Clear(v, row);
    if (v == topLevel_ && levels_.Total(v) == 0) topLevel_ = v - 1;
  } else {
    ladder_.Decrement(s, before - low, levels_.Rank(high, row));
  }
  if (v >= high) highTotal_ -= v == high ? static_cast<int64_t>(high) : 1;
  const size_t w = row / 64;
  if (before == sums_.BlockLargest(w) && std::find(unsure_.begin(), unsure_.end(), w) == unsure_.end()) {
    unsure_.push_back(static_cast<uint32_t>(w));
  }
  if (after == 0 && static_cast<int64_t>(row) == lastRow_) lastRow_ = levels_.LastBefore(1, row);
  return true;
}

uint16_t RichCell::BlockLargest(size_t w, const uint16_t* counts) const {
  const size_t high = levels_.Levels();
  for (size_t v = high; v > 0; --v) {
    uint64_t bits = levels_.Word(v, w);
    if (bits == 0) continue;
    if (v < high) return static_cast<uint16_t>(v);
    uint16_t largest = 0;
    for (; bits != 0; bits &= bits - 1) {
      largest = std::max(largest, counts[w * 64 + static_cast<size_t>(std::countr_zero(bits))]);
    }
    return largest;
  }
  return 0;
}

std::vector<CellEntry> RichCell::HighEntries(const uint16_t* counts) const {
  std::vector<CellEntry> high;
  const size_t levels = levels_.Levels();
  for (size_t w = 0; w < Rows() / 64; ++w) {
    for (uint64_t bits = levels_.Word(levels, w); bits != 0; bits &= bits - 1) {
      const size_t row = w * 64 + static_cast<size_t>(std::countr_zero(bits));
      high.push_back(CellEntry{static_cast<int32_t>(row) + 1, counts[row] - static_cast<int32_t>(Low())});
    }
  }
  return high;
}

void RichCell::Settle(std::span<const uint16_t> counts) {
  for (const uint32_t w : unsure_) sums_.SetBlockLargest(w, BlockLargest(w, counts.data()));
  unsure_.clear();
  if (!ladder_.Settled()) ladder_.Settle(HighEntries(counts.data()));
}

void RichCell::Tally(TallyMode mode, int32_t p) {
  p_ = p;
  if (mode == TallyMode::full) {
    order_ = Order::full;
  } else if (p == 0) {
    order_ = Order::species;
  } else if (mode == TallyMode::afterBirth) {
    order_ = Order::afterBirth;
    lastRaised_ = levels_.LastBefore(1, std::min(static_cast<size_t>(p), Rows()));
    raisedTotal_ = lastRaised_ < 0 ? 0 : sums_.Before(static_cast<size_t>(lastRaised_) + 1, counts_);
  } else {
    order_ = Order::afterDeath;
    runFirst_ = static_cast<size_t>(p) - 1;
    runEnd_ = runFirst_ >= Rows() ? runFirst_ : levels_.FirstOutsideFrom(1, runFirst_);
  }
}

RichCell::Pick RichCell::Find(int64_t threshold) const {
  switch (order_) {
    case Order::full:
      return FindFull(threshold);
    case Order::afterBirth:
      return FindAfterBirth(threshold);
    case Order::afterDeath:
      return FindAfterDeath(threshold);
    case Order::species:
      break;
  }
  const auto row = static_cast<int32_t>(sums_.At(threshold, counts_).row) + 1;
  return Pick{row, row};
}

size_t RichCell::HighRow(const CountLadder::Pick& pick) const {
  if (pick.species != 0) return static_cast<size_t>(pick.species) - 1;
  return levels_.Select(levels_.Levels(), pick.position);
}

// The sorted list holds the high species first (the ladder orders them),
// then the rows of each count from Low() down.
RichCell::Pick RichCell::FindFull(int64_t threshold) const {
  if (threshold < highTotal_) {
    const CountLadder::Pick pick = ladder_.Locate(threshold, static_cast<int32_t>(Low()));
    return Pick{pick.row, static_cast<int32_t>(HighRow(pick)) + 1};
  }
  int64_t individuals = highTotal_;
  size_t rows = levels_.Total(levels_.Levels());
  for (size_t v = std::min(topLevel_, Low()); v > 0; --v) {
    const size_t members = levels_.Total(v) - levels_.Total(v + 1);
    const int64_t here = static_cast<int64_t>(v) * static_cast<int64_t>(members);
    if (threshold < individuals + here) {
      // Below 2^24 individuals: a 32-bit division.
      const uint32_t place = static_cast<uint32_t>(threshold - individuals) / static_cast<uint32_t>(v);
      return Pick{static_cast<int32_t>(rows + place) + 1, static_cast<int32_t>(Resolve(v, place)) + 1};
    }
    individuals += here;
    rows += members;
  }
  return Pick{};
}

// The rows of count v or more, in row order, are level v; those of a larger
// count (turns) are level v + 1. Place i of count v in the sorted list is
// the bit Total(v + 1) + i of level v (the count ladder's tape); a turn
// there leads back by the joins before it as many times as the run of turns
// since the last join needs.
size_t RichCell::Resolve(size_t v, size_t place) const {
  size_t position = levels_.Total(v + 1) + place;
  for (;;) {
    const CountLevels::Selected selected = levels_.SelectWithAbove(v, position);
    const size_t row = selected.row;
    if (!levels_.Test(v + 1, row)) return row;
    const size_t joins = position - selected.above;
    // The turns between the last join before the row and the row.
    size_t turns = 0;
    size_t w = row / 64;
    uint64_t below = LowBits(row % 64);
    for (;;) {
      const uint64_t here = levels_.Word(v, w) & below;
      const uint64_t joined = here & ~levels_.Word(v + 1, w);
      if (joined != 0) {
        const auto last = static_cast<size_t>(63 - std::countl_zero(joined));
        turns += CountOnes(here & ~LowBits(last + 1));
        break;
      }
      turns += CountOnes(here);
      --w;
      below = ~uint64_t{0};
    }
    const size_t steps = static_cast<uint32_t>(turns) / static_cast<uint32_t>(joins) + 1;
    position -= steps * joins;
  }
}

RichCell::Largest RichCell::LargestInBlock(size_t w, uint64_t mask) const {
  const size_t high = levels_.Levels();
  const uint16_t largest = sums_.BlockLargest(w);
  if (largest >= high) {
    uint64_t bits = levels_.Word(high, w) & mask;
    if (bits != 0) {
      Largest best;
      for (; bits != 0; bits &= bits - 1) {
        const size_t row = w * 64 + static_cast<size_t>(std::countr_zero(bits));
        if (Count(row) > best.count) best = Largest{Count(row), row};
      }
      return best;
    }
  }
  for (size_t v = std::min<size_t>(largest, Low()); v > 0; --v) {
    const uint64_t bits = levels_.Word(v, w) & mask;
    if (bits != 0) return Largest{static_cast<int32_t>(v), w * 64 + static_cast<size_t>(std::countr_zero(bits))};
  }
  return Largest{};
}

RichCell::Largest RichCell::FirstLargest(size_t first, size_t last) const {
  const size_t firstBlock = first / 64;
  const size_t lastBlock = last / 64;
  const uint64_t fromFirst = ~LowBits(first % 64);
  const uint64_t toLast = LowBits(last % 64 + 1);
  if (firstBlock == lastBlock) return LargestInBlock(firstBlock, fromFirst & toLast);
  Largest best = LargestInBlock(firstBlock, fromFirst);
  for (size_t w = firstBlock + 1; w < lastBlock;) {
    // A whole stretch with nothing larger is passed over at once.
    if (w % kStretchBlocks == 0 && w + kStretchBlocks <= lastBlock &&
        sums_.StretchLargest(w / kStretchBlocks) <= best.count) {
      w += kStretchBlocks;
      continue;
    }
    if (sums_.BlockLargest(w) > best.count) best = LargestInBlock(w, ~uint64_t{0});
    ++w;
  }
  const Largest tail = LargestInBlock(lastBlock, toLast);
  return tail.count > best.count ? tail : best;
}

int64_t RichCell::LastAtLeastInBlock(size_t w, uint64_t mask, int32_t count) const {
  const size_t high = levels_.Levels();
  if (static_cast<size_t>(count) <= high) {
    const uint64_t bits = levels_.Word(static_cast<size_t>(count), w) & mask;
    return bits == 0 ? -1 : static_cast<int64_t>(w * 64 + 63 - static_cast<size_t>(std::countl_zero(bits)));
  }
  for (uint64_t bits = levels_.Word(high, w) & mask; bits != 0;) {
    const auto top = static_cast<size_t>(63 - std::countl_zero(bits));
    if (Count(w * 64 + top) >= count) return static_cast<int64_t>(w * 64 + top);
    bits &= ~(uint64_t{1} << top);
  }
  return -1;
}

int64_t RichCell::LastAtLeastBefore(size_t row, int32_t count) const {
  size_t w = row / 64;
  int64_t found = LastAtLeastInBlock(w, LowBits(row % 64), count);
  while (found < 0 && w > 0) {
    --w;
    if (w % kStretchBlocks == kStretchBlocks - 1 && sums_.StretchLargest(w / kStretchBlocks) < count) {
      w -= kStretchBlocks - 1;  // the whole stretch
      continue;
    }
    if (sums_.BlockLargest(w) >= count) found = LastAtLeastInBlock(w, ~uint64_t{0}, count);
  }
  return found;
}

// The records of the upward pass cut the rows up to the last one raised
// into stretches, each ending in a record; the pass moves every record to
// the front of its stretch, so a stretch holds the same individuals as in
// species order. The individual is found in the stretch of its row in
// species order: at its record, or one row later than in species order.
RichCell::Pick RichCell::FindAfterBirth(int64_t threshold) const {
  const RowSums::Crossing at = sums_.At(threshold, counts_);
  if (threshold >= raisedTotal_) {
    const auto row = static_cast<int32_t>(at.row) + 1;
    return Pick{row, row};
  }
  const Largest record = FirstLargest(at.row, static_cast<size_t>(lastRaised_));
  const int64_t previous = LastAtLeastBefore(at.row, record.count);
  const int64_t stretchBefore = previous < 0 ? 0 : sums_.Before(static_cast<size_t>(previous) + 1, counts_);
  if (threshold < stretchBefore + record.count) {
    return Pick{static_cast<int32_t>(previous) + 2, static_cast<int32_t>(record.row) + 1};
  }
  const auto species = static_cast<int32_t>(sums_.At(threshold - record.count, counts_).row) + 1;
  return Pick{species + 1, species};
}

// The records of the downward pass over the run cut it into stretches, each
// starting with a record that the pass moves to the stretch's end.
RichCell::Pick RichCell::FindAfterDeath(int64_t threshold) const {
  const RowSums::Crossing at = sums_.At(threshold, counts_);
  const size_t x = at.row;
  const auto species = static_cast<int32_t>(x) + 1;
  if (x < runFirst_) return Pick{species, species};
  if (x >= runEnd_) return Pick{species - 1, species};
  // The record of the stretch: the last smallest count of the run up to x.
  size_t record = runFirst_;
  for (size_t k = runFirst_; k <= x; ++k) {
    if (Count(k) <= Count(record)) record = k;
  }
  const int32_t count = Count(record);
  size_t next = x + 1;  // the next record, or the end of the run
  int64_t stretchEnd = at.before + Count(x);
  while (next < runEnd_ && Count(next) > count) stretchEnd += Count(next++);
  if (threshold < stretchEnd - count) {
    const auto moved = static_cast<int32_t>(sums_.At(threshold + count, counts_).row) + 1;
    return Pick{moved - 1, moved};
  }
  return Pick{static_cast<int32_t>(next), static_cast<int32_t>(record) + 1};
}

int32_t RichCell::FirstRowSpecies() const {
  switch (order_) {
    case Order::full:
      if (levels_.Total(levels_.Levels()) > 0) return static_cast<int32_t>(HighRow(ladder_.First())) + 1;
      return static_cast<int32_t>(Resolve(std::min(topLevel_, Low()), 0)) + 1;
    case Order::afterBirth:
      return lastRaised_ < 0 ? 1 : static_cast<int32_t>(FirstLargest(0, static_cast<size_t>(lastRaised_)).row) + 1;
    case Order::afterDeath:
      if (p_ != 1) return 1;
      if (runEnd_ == runFirst_) return Rows() > 1 && Count(1) > 0 ? 2 : 1;
      if (runEnd_ - runFirst_ == 1 || Count(1) <= Count(0)) return 1;
      return 2;
    case Order::species:
      break;
  }
  return 1;
}

}  // namespace varokin::fast
