// The invariants of the fast engine's structures: what each keeps from
// tally to tally agrees with the cell of the grid it stands for. Checked
// after every pass over the cells and every speciation step in builds that
// verify invariants, and by the tests.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "dynamics/fast/copied_list.h"
#include "dynamics/fast/count_ladder.h"
#include "dynamics/fast/dynamic_bits.h"
#include "dynamics/fast/present_list.h"
#include "dynamics/fast/rich_cell.h"
#include "dynamics/fast/row_summary.h"

namespace varokin::fast {

namespace {

std::string Text(int64_t n) { return std::to_string(n); }

std::string SpeciesName(const CellEntry& entry) {
  return "species row " + Text(entry.species) + " (count " + Text(entry.count) + ")";
}

bool BySpecies(const CellEntry& a, const CellEntry& b) { return a.species < b.species; }

// Undoes `changes` on `list`, a cell's list in species order, from the last
// to the first: the list before them. A change that does not fit the list
// (the count it left, the position it names) is described instead.
std::optional<std::string> UndoChanges(std::vector<CellEntry>& list, std::span<const RichCell::Change> changes) {
  for (auto change = changes.rbegin(); change != changes.rend(); ++change) {
    const std::string name = "the change of species row " + Text(change->s) + " from " + Text(change->before) + " to " +
                             Text(change->after) + " individuals";
    auto at = std::lower_bound(list.begin(), list.end(), CellEntry{change->s, 0}, BySpecies);
    const bool held = at != list.end() && at->species == change->s;
    const int32_t now = held ? at->count : 0;
    if (now != change->after) return name + " left " + Text(now);
    if (change->before == 0) {
      list.erase(at);
    } else if (held) {
      at->count = change->before;
    } else {
      at = list.insert(at, CellEntry{change->s, change->before});
    }
    const auto position = static_cast<size_t>(at - list.begin());
    if (position != change->position) {
      return name + " names position " + Text(static_cast<int64_t>(change->position)) + ", not " +
             Text(static_cast<int64_t>(position));
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> DynamicBits::BrokenInvariant() const {
  if (words_.size() != (size_ + 63) / 64) {
    return Text(static_cast<int64_t>(words_.size())) + " words for " + Text(static_cast<int64_t>(size_)) + " bits";
  }
  if (size_ % 64 != 0 && (words_.back() >> (size_ % 64)) != 0) {
    return "a bit beyond its " + Text(static_cast<int64_t>(size_)) + " bits is set";
  }
  size_t ones = 0;
  for (const uint64_t word : words_) ones += static_cast<size_t>(std::popcount(word));
  if (ones != ones_) {
    return "counts " + Text(static_cast<int64_t>(ones_)) + " ones, holds " + Text(static_cast<int64_t>(ones));
  }
  return std::nullopt;
}

std::optional<std::string> RowSummary::BrokenInvariant(std::span<const CellEntry> entries) const {
  if (leaves_ < 1 || !std::has_single_bit(static_cast<uint32_t>(leaves_)) ||
      nodes_.size() != 2 * static_cast<size_t>(leaves_)) {
    return Text(static_cast<int64_t>(nodes_.size())) + " nodes for " + Text(leaves_) + " blocks";
  }
  if (!unsure_.empty()) return "block " + Text(unsure_.front()) + " waits for its largest count";
  // The blocks as their rows make them.
  std::vector<Node> blocks(static_cast<size_t>(leaves_));
  for (const CellEntry& entry : entries) {
    if (!Covers(entry.species)) return SpeciesName(entry) + " lies beyond the rows it covers";
    Node& block = blocks[static_cast<size_t>(BlockOf(entry.species))];
    block.individuals += entry.count;
    ++block.present;
    if (entry.count > block.largest) {
      block.largest = entry.count;
      block.atLargest = 0;
    }
    if (entry.count == block.largest) ++block.atLargest;
  }
  for (int32_t b = 0; b < leaves_; ++b) {
    const Node& kept = nodes_[static_cast<size_t>(leaves_ + b)];
    const Node& rows = blocks[static_cast<size_t>(b)];
    const std::string name = "block " + Text(b);
    if (kept.individuals != rows.individuals) {
      return name + ": " + Text(kept.individuals) + " individuals, its rows hold " + Text(rows.individuals);
    }
    if (kept.present != rows.present) {
      return name + ": " + Text(kept.present) + " species present, its rows have " + Text(rows.present);
    }
    if (kept.largest != rows.largest || kept.atLargest != rows.atLargest) {
      return name + ": largest count " + Text(kept.largest) + " (" + Text(kept.atLargest) +
             " species), its rows have " + Text(rows.largest) + " (" + Text(rows.atLargest) + ")";
    }
  }
  for (size_t node = static_cast<size_t>(leaves_) - 1; node >= 1; --node) {
    const Node& here = nodes_[node];
    const Node& left = nodes_[2 * node];
    const Node& right = nodes_[2 * node + 1];
    if (here.individuals != left.individuals + right.individuals || here.present != left.present + right.present ||
        here.largest != std::max(left.largest, right.largest)) {
      return "node " + Text(static_cast<int64_t>(node)) + " does not sum up its two halves";
    }
  }
  return std::nullopt;
}

std::optional<std::string> CountLadder::BrokenInvariant(std::span<const CellEntry> entries) const {
  if (heads_.size() != rungs_.size()) {
    return Text(static_cast<int64_t>(heads_.size())) + " heads for " + Text(static_cast<int64_t>(rungs_.size())) +
           " rungs";
  }
  if (unlisted_) return "a rung waits for its list";
  // The species of the rung's count or more, in species order.
  std::vector<CellEntry> climbing(entries.begin(), entries.end());
  for (size_t at = 0; at < rungs_.size(); ++at) {
    const Rung& rung = rungs_[at];
    const std::string name = "rung " + Text(static_cast<int64_t>(at)) + " (count " + Text(rung.count) + ")";
    if (heads_[at].count != rung.count) return name + ": its head says count " + Text(heads_[at].count);
    if (rung.count < 1 || (at > 0 && rung.count <= rungs_[at - 1].count)) return name + ": counts not rising";
    if (const std::optional<std::string> broken = rung.larger.BrokenInvariant()) return name + ": " + *broken;
    if (rung.larger.Size() != climbing.size()) {
      return name + ": bits for " + Text(static_cast<int64_t>(rung.larger.Size())) + " species, " +
             Text(static_cast<int64_t>(climbing.size())) + " have its count or more";
    }
    std::vector<int32_t> members;
    std::vector<CellEntry> above;
    for (size_t k = 0; k < climbing.size(); ++k) {
      const CellEntry& entry = climbing[k];
      if (entry.count < rung.count) return SpeciesName(entry) + " has no rung";
      if (rung.larger.Test(k) != (entry.count > rung.count)) return name + ": its bit of " + SpeciesName(entry);
      if (entry.count == rung.count) {
        members.push_back(entry.species);
      } else {
        above.push_back(entry);
      }
    }
    if (members.empty()) return name + ": no species has its count";
    if (heads_[at].members != static_cast<int32_t>(members.size())) {
      return name + ": its head counts " + Text(heads_[at].members) + " species, " +
             Text(static_cast<int64_t>(members.size())) + " have its count";
    }
    const bool listed = at >= kListedFrom;
    if (rung.listed != listed) return name + (listed ? ": does not list its species" : ": lists its species");
    if (listed ? rung.members != members : !rung.members.empty()) {
      return name + ": lists other species than those of its count";
    }
    climbing.swap(above);
  }
  if (!climbing.empty()) return SpeciesName(climbing.front()) + " lies above the highest rung";
  return std::nullopt;
}

std::optional<std::string> RichCell::BrokenInvariant(std::span<const CellEntry> entries) const {
  if (rebuildSummary_) return "its row summary waits to be built anew";
  if (const std::optional<std::string> broken = summary_.BrokenInvariant(entries)) return "row summary: " + *broken;
  if (const std::optional<std::string> broken = ladder_.BrokenInvariant(entries)) return "count ladder: " + *broken;
  return std::nullopt;
}

std::optional<std::string> CopiedList::BrokenInvariant() const {
  std::vector<Entry> bySpecies(entries_.begin(), entries_.end());
  std::sort(bySpecies.begin(), bySpecies.end(), BySpecies);
  int64_t total = 0;
  float floatTotal = 0.0f;  // in species order, as the full list sums
  for (size_t k = 0; k < bySpecies.size(); ++k) {
    const Entry& entry = bySpecies[k];
    if (entry.species < 1 || entry.count < 1) return SpeciesName(entry) + " in the list";
    if (k > 0 && entry.species == bySpecies[k - 1].species) return SpeciesName(entry) + " listed twice";
    total += entry.count;
    floatTotal = floatTotal + static_cast<float>(entry.count);
  }
  if (total != total_) return "total " + Text(total_) + ", its entries hold " + Text(total);
  const float cellTotal = total <= kExactFloatSums ? static_cast<float>(total) : floatTotal;
  if (cellTotal != cellTotal_) {
    return "CellTotal " + std::to_string(cellTotal_) + ", its entries sum to " + std::to_string(cellTotal);
  }
  if (rows_.empty()) {
    if (!std::is_sorted(entries_.begin(), entries_.end(), BySpecies)) return "entries out of species order";
    if (!entries_.empty() && !sorting_) return "no rows for a list that is no full tally's";
  } else {
    if (sorting_) return "rows for the list of a full tally";
    if (rows_.size() != entries_.size()) {
      return Text(static_cast<int64_t>(rows_.size())) + " rows for " + Text(static_cast<int64_t>(entries_.size())) +
             " entries";
    }
    for (size_t k = 0; k < rows_.size(); ++k) {
      if (rows_[k] < static_cast<int32_t>(k) + 1 || (k > 0 && rows_[k] <= rows_[k - 1])) {
        return "rows not rising at position " + Text(static_cast<int64_t>(k));
      }
    }
  }
  if (sorting_ && membersCounted_) {
    int32_t largest = 0;
    for (const Entry& entry : entries_) largest = std::max(largest, entry.count);
    if (largest != largest_) return "largest count " + Text(largest_) + ", its entries have " + Text(largest);
    std::vector<int32_t> members;
    if (perCount_) {
      members.assign(static_cast<size_t>(largest) + 1, 0);
      for (const Entry& entry : entries_) ++members[static_cast<size_t>(entry.count)];
    } else {
      for (const Entry& entry : entries_) members.push_back(entry.count);
      std::sort(members.begin(), members.end(), std::greater<>());
    }
    if (members != members_) return "the species of each count differ from its entries";
  }
  if (pickedSpecies_ != 0 &&
      std::none_of(entries_.begin(), entries_.end(), [this](const Entry& e) { return e.species == pickedSpecies_; })) {
    return "picked species row " + Text(pickedSpecies_) + " is not in the list";
  }
  return std::nullopt;
}

std::optional<std::string> PresentList::BrokenInvariant() const {
  const auto areal = static_cast<size_t>(grid_.Areal());
  if (!rich_.empty()) {
    if (rich_.size() != areal * areal) {
      return "places for " + Text(static_cast<int64_t>(rich_.size())) + " rich cells on a grid of " +
             Text(static_cast<int64_t>(areal * areal)) + " cells";
    }
    if (grid_.Listener() != this) return "keeps rich cells but does not follow the grid's changes";
  }
  if ((openCell_ != kNoCell) != (source_ == Source::rich)) return "the tally of a rich cell without its cell";
  if (openCell_ == kNoCell && !made_.empty()) return "changes kept for no tallied cell";
  if (openCell_ != kNoCell &&
      (openCell_ >= rich_.size() || openCell_ != CellIndex(openX_, openY_) || openRich_ != rich_[openCell_].get())) {
    return "the tallied rich cell is not the cell's";
  }
  for (size_t cell = 0; cell < rich_.size(); ++cell) {
    if (!rich_[cell]) continue;
    const auto x = static_cast<int32_t>(cell / areal) + 1;
    const auto y = static_cast<int32_t>(cell % areal) + 1;
    const std::string name = "cell (" + Text(x) + ", " + Text(y) + ")";
    const std::span<const CellEntry> now = grid_.Entries(x, y);
    if (cell != openCell_) {
      if (const std::optional<std::string> broken = rich_[cell]->BrokenInvariant(now)) return name + ": " + *broken;
      continue;
    }
    // The cell tallied last, as it was tallied.
    std::vector<CellEntry> tallied(now.begin(), now.end());
    if (const std::optional<std::string> broken = UndoChanges(tallied, made_)) return name + ": " + *broken;
    int64_t total = 0;
    for (const CellEntry& entry : tallied) total += entry.count;
    if (total != total_) return name + ": tallied with " + Text(total_) + " individuals, it held " + Text(total);
    if (const std::optional<std::string> broken = rich_[cell]->BrokenInvariant(tallied)) {
      return name + " as tallied: " + *broken;
    }
  }
  switch (source_) {
    case Source::empty:
      if (total_ != 0 || cellTotal_ != 0.0f) return "the tally of an empty cell holds individuals";
      break;
    case Source::copied:
      if (const std::optional<std::string> broken = copied_.BrokenInvariant()) return "copied list: " + *broken;
      if (cellTotal_ != copied_.CellTotal()) return "CellTotal differs from the copied list's";
      break;
    case Source::rich:
      if (total_ > CopiedList::kExactFloatSums || cellTotal_ != static_cast<float>(total_)) {
        return "CellTotal of the rich cell differs from its individuals";
      }
      break;
  }
  return std::nullopt;
}

}  // namespace varokin::fast
