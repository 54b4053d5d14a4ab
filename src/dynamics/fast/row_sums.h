// The counts of a cell's rows summed up over groups of 16 rows, blocks of
// 64 and stretches of 512, and the largest count of every block and
// stretch: a count that changes updates one sum of each, and the row where
// a running sum in row order passes a value, or the sum before a row, takes
// a few sums of each size and the counts of a group. The sums live in memory
// their owner provides (one block with its other arrays).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace varokin::fast {

class RowSums {
 public:
  static constexpr size_t kGroupRows = 16;
  static constexpr size_t kStretchBlocks = 8;

  // Bytes of the sums of `blocks` blocks of 64 rows (a multiple of 8).
  static size_t Bytes(size_t blocks);
  // Takes `memory` (Bytes(blocks) zeroed bytes, 8-byte aligned): all sums 0.
  void Place(void* memory, size_t blocks);

  size_t Blocks() const { return blocks_; }
  int64_t Total() const { return total_; }
  // Row `row` changed by `delta` individuals.
  void Add(size_t row, int32_t delta) {
    groups_[row / kGroupRows] += static_cast<uint32_t>(delta);
    blockSums_[row / 64] += static_cast<uint32_t>(delta);
    stretchSums_[row / 64 / kStretchBlocks] += static_cast<uint32_t>(delta);
    total_ += delta;
  }

  // The individuals of the rows before `row`; `counts`: the counts of the
  // rows.
  int64_t Before(size_t row, const uint16_t* counts) const;
  // The row that holds the individual with `threshold` individuals before it
  // in row order (threshold below the total), and the individuals of the
  // rows before it.
  struct Crossing {
    size_t row = 0;
    int64_t before = 0;
  };
  Crossing At(int64_t threshold, const uint16_t* counts) const;

  // The largest count of block w and of stretch k: raised at once, found
  // again when its count falls (SetBlockLargest and the stretch's recount).
  uint16_t BlockLargest(size_t w) const { return blockLargest_[w]; }
  uint16_t StretchLargest(size_t k) const { return stretchLargest_[k]; }
  void Raise(size_t row, uint16_t count) {
    if (count > blockLargest_[row / 64]) blockLargest_[row / 64] = count;
    if (count > stretchLargest_[row / 64 / kStretchBlocks]) stretchLargest_[row / 64 / kStretchBlocks] = count;
  }
  void SetBlockLargest(size_t w, uint16_t count);

  // The first invariant that does not hold against `counts`, described;
  // nothing when all hold: every sum and largest count is that of its rows.
  std::optional<std::string> BrokenInvariant(std::span<const uint16_t> counts) const;

 private:
  uint32_t* groups_ = nullptr;
  uint32_t* blockSums_ = nullptr;
  uint32_t* stretchSums_ = nullptr;
  uint16_t* blockLargest_ = nullptr;
  uint16_t* stretchLargest_ = nullptr;
  size_t blocks_ = 0;
  size_t stretches_ = 0;
  int64_t total_ = 0;
};

}  // namespace varokin::fast
