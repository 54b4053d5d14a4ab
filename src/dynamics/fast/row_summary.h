// The counts of a cell summed up over blocks of 64 species rows and over
// a binary tree of blocks: individuals, species present and the largest
// count of every block and every subtree. Blocks are fixed ranges of rows,
// so a species entering or leaving the cell moves nothing; the cell's list
// itself says which species of a block are present.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/cell_grid.h"

namespace varokin::fast {

class RowSummary {
 public:
  static constexpr int32_t kBlockRows = 64;
  static int32_t BlockOf(int32_t species) { return (species - 1) / kBlockRows; }

  // Summaries of a list over species rows 1 .. rows (at least).
  void Build(std::span<const CellEntry> entries, int32_t rows);
  bool Covers(int32_t s) const { return BlockOf(s) < leaves_; }
  // Species s (a row covered) changed from `before` to `after` individuals.
  // A block whose largest count must be looked for again waits for Settle.
  void Change(int32_t s, int32_t before, int32_t after);
  // Finishes the changes made since the last Settle; `entries` is the list
  // after them.
  void Settle(std::span<const CellEntry> entries);

  struct Before {
    int64_t individuals = 0;
    int64_t present = 0;  // the position of the block's first entry in the list
  };
  int64_t Total() const { return nodes_[1].individuals; }
  // Totals of the blocks before `block`.
  Before Preceding(int32_t block) const;
  // The block holding the individual with `threshold` individuals before it
  // (less than the total), and the totals of the blocks before it.
  int32_t BlockOfIndividual(int64_t threshold, Before& before) const;
  // The largest count of the blocks first .. last.
  int32_t LargestIn(int32_t first, int32_t last) const;
  // The first or last block of first .. last whose largest count is at least
  // `count`; -1 when there is none.
  int32_t FirstAtLeast(int32_t first, int32_t last, int32_t count) const;
  int32_t LastAtLeast(int32_t first, int32_t last, int32_t count) const;

  // The first invariant that does not hold against `entries`, the list it
  // sums up (every change settled), described; nothing when all hold: every
  // species covered, each block's individuals, species present, largest
  // count and species of that count, and each subtree's sums and largest
  // count.
  std::optional<std::string> BrokenInvariant(std::span<const CellEntry> entries) const;

 private:
  struct Node {
    int64_t individuals = 0;
    int32_t present = 0;
    int32_t largest = 0;
    int32_t atLargest = 0;  // blocks: species with the largest count; -1 to be looked for again
  };
  void Pull(size_t node);
  void PullAbove(size_t node);
  // The largest count of a block and how many species of the block have it,
  // from the list.
  void Rescan(std::span<const CellEntry> entries, int32_t block);
  int32_t FirstAtLeast(size_t node, int32_t lo, int32_t hi, int32_t first, int32_t last, int32_t count) const;
  int32_t LastAtLeast(size_t node, int32_t lo, int32_t hi, int32_t first, int32_t last, int32_t count) const;

  int32_t leaves_ = 1;           // a power of two, at least the blocks
  std::vector<Node> nodes_;      // 1 is the root; leaf b is leaves_ + b
  std::vector<int32_t> unsure_;  // blocks whose largest count is to be looked for
};

}  // namespace varokin::fast
