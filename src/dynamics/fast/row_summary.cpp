/*
 * Keeps a binary tree of sums and largest counts over fixed blocks of species rows, so that prefix
 * totals, the block of a given individual and largest counts are found along a few paths of the
 * tree. Build fills the leaves from the list and sums them upward. Change corrects the sums at
 * once but puts off a largest count it can no longer tell; Settle finds those again from the list,
 * so it must run before largest counts are asked for.
 */
#include "dynamics/fast/row_summary.h"

#include <algorithm>
#include <bit>

#include "base/sorted_search.h"

namespace varokin::fast {

void RowSummary::Build(std::span<const CellEntry> entries, int32_t rows) {
  const int32_t blocks = std::max(1, BlockOf(std::max(rows, 1)) + 1);
  // With 130 rows there are 3 blocks, hence 4 leaves and 8 nodes; node 0 stays unused so that the
  // children of node n are 2n and 2n + 1.
  leaves_ = static_cast<int32_t>(std::bit_ceil(static_cast<uint32_t>(blocks)));
  nodes_.assign(2 * static_cast<size_t>(leaves_), Node{});
  unsure_.clear();
  for (const CellEntry& entry : entries) {
    Node& leaf = nodes_[static_cast<size_t>(leaves_ + BlockOf(entry.species))];
    leaf.individuals += entry.count;
    ++leaf.present;
    if (entry.count > leaf.largest) {
      leaf.largest = entry.count;
      leaf.atLargest = 1;
    } else if (entry.count == leaf.largest) {
      ++leaf.atLargest;
    }
  }
  // Children have higher numbers than their parent, so counting down finishes them first. With a
  // single leaf the root is that leaf and nothing is pulled.
  for (size_t node = static_cast<size_t>(leaves_) - 1; node >= 1; --node) Pull(node);
}

void RowSummary::Pull(size_t node) {
  const Node& left = nodes_[2 * node];
  const Node& right = nodes_[2 * node + 1];
  nodes_[node] = Node{left.individuals + right.individuals, left.present + right.present,
                      std::max(left.largest, right.largest), 0};
}

void RowSummary::PullAbove(size_t node) {
  for (node /= 2; node >= 1; node /= 2) Pull(node);
}

void RowSummary::Rescan(std::span<const CellEntry> entries, int32_t block) {
  const int32_t firstRow = block * kBlockRows + 1;
  // Needs the entries in ascending order of species. Individuals and species present are left
  // alone, since Change has already kept them.
  auto entry = entries.begin() + static_cast<std::ptrdiff_t>(GuessedFirstNotBelow(
                                     entries, firstRow, [](const CellEntry& e) { return e.species; }));
  Node& leaf = nodes_[static_cast<size_t>(leaves_ + block)];
  leaf.largest = 0;
  leaf.atLargest = 0;
  for (; entry != entries.end() && entry->species < firstRow + kBlockRows; ++entry) {
    if (entry->count > leaf.largest) {
      leaf.largest = entry->count;
      leaf.atLargest = 1;
    } else if (entry->count == leaf.largest) {
      ++leaf.atLargest;
    }
  }
}

void RowSummary::Change(int32_t s, int32_t before, int32_t after) {
  const int32_t block = BlockOf(s);
  const auto node = static_cast<size_t>(leaves_ + block);
  Node& leaf = nodes_[node];
  const int32_t largest = leaf.largest;
  // A leaf at -1 is already queued, and the rescan reads the final list. Otherwise the decrement
  // takes effect even when other species share the largest count, and the later branches still
  // run: of two species at 5, one rising to 6 first leaves one holder of 5, then makes 6 the
  // largest with one holder.
  if (leaf.atLargest < 0) {
    // Looked for again at Settle.
  } else if (before > 0 && before == leaf.largest && --leaf.atLargest == 0) {
    leaf.atLargest = -1;  // the count left the largest and no other has it
    unsure_.push_back(block);
  } else if (after > leaf.largest) {
    leaf.largest = after;
    leaf.atLargest = 1;
  } else if (after > 0 && after == leaf.largest) {
    ++leaf.atLargest;
  }
  // The sums change by the same amounts all the way up; a larger count
  // rises as long as it is the largest.
  const int64_t individuals = int64_t{after} - before;
  const int32_t present = (after > 0 ? 1 : 0) - (before > 0 ? 1 : 0);
  // Zero while the leaf waits for Settle, so its ancestors keep the old largest count until then.
  const int32_t risen = leaf.largest > largest ? leaf.largest : 0;
  for (size_t at = node; at >= 1; at /= 2) {
    Node& here = nodes_[at];
    here.individuals += individuals;
    here.present += present;
    if (at != node && risen > here.largest) here.largest = risen;
  }
}

void RowSummary::Settle(std::span<const CellEntry> entries) {
  for (const int32_t block : unsure_) {
    Rescan(entries, block);
    // Ancestors are pulled anew because their largest count may have to fall, which Change cannot
    // do.
    PullAbove(static_cast<size_t>(leaves_ + block));
  }
  unsure_.clear();
}

RowSummary::Before RowSummary::Preceding(int32_t block) const {
  Before before;
  // A right child adds its left sibling, which covers the blocks just before it. With 4 leaves,
  // block 3 is node 7: it adds node 6 (block 2), then node 3 adds node 2 (blocks 0 and 1).
  for (size_t node = static_cast<size_t>(leaves_ + block); node > 1; node /= 2) {
    if (node % 2 == 1) {
      before.individuals += nodes_[node - 1].individuals;
      before.present += nodes_[node - 1].present;
    }
  }
  return before;
}

int32_t RowSummary::BlockOfIndividual(int64_t threshold, Before& before) const {
  size_t node = 1;
  while (node < static_cast<size_t>(leaves_)) {
    const Node& left = nodes_[2 * node];
    // The totals must start at zero. An equal threshold goes right, which passes over empty
    // blocks: with blocks of 5, 0, 3 and 0, threshold 5 ends in block 2 with 5 before it.
    if (threshold < before.individuals + left.individuals) {
      node = 2 * node;
    } else {
      before.individuals += left.individuals;
      before.present += left.present;
      node = 2 * node + 1;
    }
  }
  return static_cast<int32_t>(node) - leaves_;
}

int32_t RowSummary::LargestIn(int32_t first, int32_t last) const {
  int32_t largest = 0;
  size_t lo = static_cast<size_t>(leaves_ + first);
  size_t hi = static_cast<size_t>(leaves_ + last) + 1;
  // The range is half open. With 4 leaves, blocks 1 .. 3 start as nodes 5 to 8: node 5 is taken,
  // then node 3 for blocks 2 and 3.
  for (; lo < hi; lo /= 2, hi /= 2) {
    if (lo % 2 == 1) largest = std::max(largest, nodes_[lo++].largest);
    if (hi % 2 == 1) largest = std::max(largest, nodes_[--hi].largest);
  }
  return largest;
}

int32_t RowSummary::FirstAtLeast(int32_t first, int32_t last, int32_t count) const {
  if (first > last) return -1;
  return FirstAtLeast(1, 0, leaves_ - 1, first, last, count);
}

int32_t RowSummary::LastAtLeast(int32_t first, int32_t last, int32_t count) const {
  if (first > last) return -1;
  return LastAtLeast(1, 0, leaves_ - 1, first, last, count);
}

int32_t RowSummary::FirstAtLeast(size_t node, int32_t lo, int32_t hi, int32_t first, int32_t last,
                                 int32_t count) const {
  // The node's largest count may lie outside first .. last, so a half that looks promising can
  // still yield -1 and the other half is tried.
  if (hi < first || lo > last || nodes_[node].largest < count) return -1;
  if (lo == hi) return lo;
  const int32_t mid = lo + (hi - lo) / 2;
  const int32_t found = FirstAtLeast(2 * node, lo, mid, first, last, count);
  return found >= 0 ? found : FirstAtLeast(2 * node + 1, mid + 1, hi, first, last, count);
}

int32_t RowSummary::LastAtLeast(size_t node, int32_t lo, int32_t hi, int32_t first, int32_t last, int32_t count) const {
  if (hi < first || lo > last || nodes_[node].largest < count) return -1;
  if (lo == hi) return lo;
  const int32_t mid = lo + (hi - lo) / 2;
  const int32_t found = LastAtLeast(2 * node + 1, mid + 1, hi, first, last, count);
  return found >= 0 ? found : LastAtLeast(2 * node, lo, mid, first, last, count);
}

}  // namespace varokin::fast
