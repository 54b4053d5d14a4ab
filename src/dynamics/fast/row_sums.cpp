/*
 * Keeps sums of row counts on three scales, groups within blocks within stretches, so that a
 * prefix total or the row of an individual takes a few short scans. Place lays the arrays in the
 * caller's memory, sized by Bytes, before anything else is used. Single rows are read from the
 * caller's counts, which must agree with the sums.
 */
#include "dynamics/fast/row_sums.h"

#include <algorithm>

namespace varokin::fast {

namespace {
constexpr size_t kGroupsPerBlock = 64 / RowSums::kGroupRows;
}  // namespace

size_t RowSums::Bytes(size_t blocks) {
  const size_t stretches = (blocks + kStretchBlocks - 1) / kStretchBlocks;
  const size_t sums = blocks * kGroupsPerBlock + blocks + stretches;
  const size_t largest = blocks + stretches;
  // Rounded up to whole 64-bit words, as RichCell allocates them: 42 bytes become 48.
  return (sums * sizeof(uint32_t) + largest * sizeof(uint16_t) + 7) / 8 * 8;
}

void RowSums::Place(void* memory, size_t blocks) {
  blocks_ = blocks;
  stretches_ = (blocks + kStretchBlocks - 1) / kStretchBlocks;
  groups_ = static_cast<uint32_t*>(memory);
  blockSums_ = groups_ + blocks * kGroupsPerBlock;
  stretchSums_ = blockSums_ + blocks;
  // The 16-bit counts follow all 32-bit sums, so both stay aligned. Nothing is cleared here;
  // RichCell hands over zeroed memory.
  blockLargest_ = reinterpret_cast<uint16_t*>(stretchSums_ + stretches_);
  stretchLargest_ = blockLargest_ + blocks;
  total_ = 0;
}

int64_t RowSums::Before(size_t row, const uint16_t* counts) const {
  const size_t block = row / 64;
  const size_t stretch = block / kStretchBlocks;
  const size_t group = row / kGroupRows;
  int64_t sum = 0;
  for (size_t k = 0; k < stretch; ++k) sum += stretchSums_[k];
  for (size_t w = stretch * kStretchBlocks; w < block; ++w) sum += blockSums_[w];
  for (size_t g = block * kGroupsPerBlock; g < group; ++g) sum += groups_[g];
  for (size_t r = group * kGroupRows; r < row; ++r) sum += counts[r];
  return sum;
}

// The scans have no end check, so the threshold must be below the total. Empty rows are passed
// over: for counts 3, 0, 2, threshold 3 gives row 2.
RowSums::Crossing RowSums::At(int64_t threshold, const uint16_t* counts) const {
  Crossing at;
  size_t stretch = 0;
  while (at.before + stretchSums_[stretch] <= threshold) at.before += stretchSums_[stretch++];
  size_t block = stretch * kStretchBlocks;
  while (at.before + blockSums_[block] <= threshold) at.before += blockSums_[block++];
  size_t group = block * kGroupsPerBlock;
  while (at.before + groups_[group] <= threshold) at.before += groups_[group++];
  at.row = group * kGroupRows;
  while (at.before + counts[at.row] <= threshold) at.before += counts[at.row++];
  return at;
}

void RowSums::SetBlockLargest(size_t w, uint16_t count) {
  blockLargest_[w] = count;
  const size_t stretch = w / kStretchBlocks;
  const size_t first = stretch * kStretchBlocks;
  const size_t last = std::min(blocks_, first + kStretchBlocks);
  // Taken over the whole stretch because the new count may be lower; the last stretch may be
  // short.
  stretchLargest_[stretch] = *std::max_element(blockLargest_ + first, blockLargest_ + last);
}

}  // namespace varokin::fast
