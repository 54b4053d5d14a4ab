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
#include "dynamics/fast/count_levels.h"
#include "dynamics/fast/dynamic_bits.h"
#include "dynamics/fast/present_list.h"
#include "dynamics/fast/rich_cell.h"
#include "dynamics/fast/row_sums.h"

namespace varokin::fast {

namespace {

// Takes int64_t so that narrower counts and species rows widen on their own; callers cast their
// size_t values.
std::string Text(int64_t n) { return std::to_string(n); }

std::string SpeciesName(const CellEntry& entry) {
  return "species row " + Text(entry.species) + " (count " + Text(entry.count) + ")";
}

// Compares species alone, so entries of equal species count as equal and a list holding one twice
// still passes as sorted; duplicates need their own check.
bool BySpecies(const CellEntry& a, const CellEntry& b) { return a.species < b.species; }

}  // namespace

// The order of the checks matters: the number of words is settled first, the unused bits next, and
// only then can the ones be counted word by word.
std::optional<std::string> DynamicBits::BrokenInvariant() const {
  // Rounds up to whole words: 0 bits need 0 words, 64 bits need 1, 65 bits need 2.
  if (words_.size() != (size_ + 63) / 64) {
    return Text(static_cast<int64_t>(words_.size())) + " words for " + Text(static_cast<int64_t>(size_)) + " bits";
  }
  // A remainder means there is at least one bit, so after the check above back() exists. With 70
  // bits the last word uses its low 6, and shifting by 6 must leave 0. When the size is a multiple
  // of 64 there are no unused bits to look at.
  if (size_ % 64 != 0 && (words_.back() >> (size_ % 64)) != 0) {
    return "a bit beyond its " + Text(static_cast<int64_t>(size_)) + " bits is set";
  }
  // No bit is set beyond the size by now, so counting whole words counts exactly the bits in use.
  size_t ones = 0;
  for (const uint64_t word : words_) ones += static_cast<size_t>(std::popcount(word));
  if (ones != ones_) {
    return "counts " + Text(static_cast<int64_t>(ones_)) + " ones, holds " + Text(static_cast<int64_t>(ones));
  }
  return std::nullopt;
}

// Level v must have the bit of a row set exactly when the row's count is v or more, so a count of
// 3 shows in levels 1, 2 and 3 and in none above. Each level is walked once, with the ones seen so
// far compared against its stored counts on the way.
std::optional<std::string> CountLevels::BrokenInvariant(std::span<const uint16_t> counts) const {
  for (size_t v = 1; v <= levels_; ++v) {
    const std::string name = "level " + Text(static_cast<int64_t>(v));
    size_t ones = 0;
    for (size_t row = 0; row < Rows(); ++row) {
      // At the first row of each stretch of kStretchWords words, the stored count must equal the
      // ones in all rows before it. The test comes before this row's own bit is added; for row 0
      // the stored count must therefore be 0.
      if (row % (64 * kStretchWords) == 0 && CountsOf(v)[row / 64 / kStretchWords] != ones) {
        return name + ": counts " + Text(CountsOf(v)[row / 64 / kStretchWords]) + " rows before row " +
               Text(static_cast<int64_t>(row) + 1) + ", holds " + Text(static_cast<int64_t>(ones));
      }
      // Rows() may reach past the end of counts; such rows are taken as count 0, so their bits
      // must be clear.
      const bool at = row < counts.size() && counts[row] >= v;
      if (Test(v, row) != at) {
        return name + ": its bit of species row " + Text(static_cast<int64_t>(row) + 1) + " (count " +
               Text(row < counts.size() ? counts[row] : 0) + ")";
      }
      ones += at ? 1 : 0;
    }
    if (Total(v) != ones)
      return name + ": counts " + Text(static_cast<int64_t>(Total(v))) + " rows, holds " +
             Text(static_cast<int64_t>(ones));
  }
  return std::nullopt;
}

// Rebuilds every sum from the rows upward: groups into blocks, blocks into stretches, stretches
// into the total. A unit is compared as soon as its rows are summed, so a wrong group is reported
// before the block around it. Nothing stored enters the rebuilt sums, so one wrong value cannot
// hide another.
std::optional<std::string> RowSums::BrokenInvariant(std::span<const uint16_t> counts) const {
  constexpr size_t kGroupsPerBlock = 64 / kGroupRows;
  int64_t total = 0;
  for (size_t k = 0; k < stretches_; ++k) {
    int64_t stretch = 0;
    uint16_t stretchLargest = 0;
    // The last stretch may have fewer than kStretchBlocks blocks, hence the bound by blocks_.
    for (size_t w = k * kStretchBlocks; w < std::min(blocks_, (k + 1) * kStretchBlocks); ++w) {
      int64_t block = 0;
      uint16_t largest = 0;
      for (size_t g = w * kGroupsPerBlock; g < (w + 1) * kGroupsPerBlock; ++g) {
        int64_t group = 0;
        for (size_t row = g * kGroupRows; row < (g + 1) * kGroupRows; ++row) {
          // Groups are summed whole, so rows past the end of counts are read as 0 instead of from
          // the span.
          const uint16_t count = row < counts.size() ? counts[row] : 0;
          group += count;
          largest = std::max(largest, count);
        }
        if (groups_[g] != group)
          return "group " + Text(static_cast<int64_t>(g)) + ": " + Text(groups_[g]) + " individuals, its rows hold " +
                 Text(group);
        block += group;
      }
      const std::string name = "block " + Text(static_cast<int64_t>(w));
      if (blockSums_[w] != block)
        return name + ": " + Text(blockSums_[w]) + " individuals, its rows hold " + Text(block);
      if (blockLargest_[w] != largest)
        return name + ": largest count " + Text(blockLargest_[w]) + ", its rows have " + Text(largest);
      stretch += block;
      stretchLargest = std::max(stretchLargest, largest);
    }
    const std::string name = "stretch " + Text(static_cast<int64_t>(k));
    if (stretchSums_[k] != stretch)
      return name + ": " + Text(stretchSums_[k]) + " individuals, its rows hold " + Text(stretch);
    if (stretchLargest_[k] != stretchLargest)
      return name + ": largest count " + Text(stretchLargest_[k]) + ", its rows have " + Text(stretchLargest);
    total += stretch;
  }
  if (total != total_) return "total " + Text(total_) + ", its rows hold " + Text(total);
  return std::nullopt;
}

// Climbs the rungs from the lowest count, keeping in `climbing` the species not yet placed. With
// counts 1, 5, 2, 1 the rungs are 1, 2 and 5: the first has the bits 0110 over four species, the
// second 10 over the two left (5 and 2), the third 0 over the last one. Bit k of a rung thus
// belongs to the k-th species that reached it, not to species row k.
std::optional<std::string> CountLadder::BrokenInvariant(std::span<const CellEntry> entries) const {
  // Must come first: the loop below indexes heads_ by the positions of rungs_.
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
    // Counts start at 1 or more and rise strictly, so two rungs never share a count.
    if (rung.count < 1 || (at > 0 && rung.count <= rungs_[at - 1].count)) return name + ": counts not rising";
    if (const std::optional<std::string> broken = rung.larger.BrokenInvariant()) return name + ": " + *broken;
    // The sizes must agree before the loop below, which tests one bit for each climbing species.
    if (rung.larger.Size() != climbing.size()) {
      return name + ": bits for " + Text(static_cast<int64_t>(rung.larger.Size())) + " species, " +
             Text(static_cast<int64_t>(climbing.size())) + " have its count or more";
    }
    std::vector<int32_t> members;
    std::vector<CellEntry> above;
    for (size_t k = 0; k < climbing.size(); ++k) {
      const CellEntry& entry = climbing[k];
      // Species in `climbing` exceeded the count of the rung before, if there was one. One below
      // this rung's count therefore falls between two rungs, or under the lowest.
      if (entry.count < rung.count) return SpeciesName(entry) + " has no rung";
      if (rung.larger.Test(k) != (entry.count > rung.count)) return name + ": its bit of " + SpeciesName(entry);
      if (entry.count == rung.count) {
        members.push_back(entry.species);
      } else {
        above.push_back(entry);
      }
    }
    // A rung must go when its last species leaves it; an empty one breaks the invariant.
    if (members.empty()) return name + ": no species has its count";
    if (heads_[at].members != static_cast<int32_t>(members.size())) {
      return name + ": its head counts " + Text(heads_[at].members) + " species, " +
             Text(static_cast<int64_t>(members.size())) + " have its count";
    }
    const bool listed = at >= kListedFrom;
    if (rung.listed != listed) return name + (listed ? ": does not list its species" : ": lists its species");
    // The lists are compared in order as well as content: `members` follows the order of the
    // entries. Rungs below kListedFrom must keep theirs empty.
    if (listed ? rung.members != members : !rung.members.empty()) {
      return name + ": lists other species than those of its count";
    }
    // Only species above this rung go on to the next, still in their old order, which is what the
    // next rung's bits are numbered by.
    climbing.swap(above);
  }
  if (!climbing.empty()) return SpeciesName(climbing.front()) + " lies above the highest rung";
  return std::nullopt;
}

// Holds only for a settled cell: blocks waiting for a largest count or a ladder waiting for lists
// are reported before the parts are compared with the rows. The spans are checked first because
// the rest reads exactly Rows() counts.
std::optional<std::string> RichCell::BrokenInvariant(std::span<const uint16_t> counts) const {
  if (counts.size() < Rows())
    return "covers " + Text(static_cast<int64_t>(Rows())) + " rows of a cell of " +
           Text(static_cast<int64_t>(counts.size()));
  for (size_t row = Rows(); row < counts.size(); ++row) {
    if (counts[row] != 0)
      return "species row " + Text(static_cast<int64_t>(row) + 1) + " beyond its rows holds individuals";
  }
  if (!unsure_.empty()) return "block " + Text(unsure_.front()) + " waits for its largest count";
  if (!ladder_.Settled()) return "its ladder waits for its lists";
  const std::span<const uint16_t> rows = counts.first(Rows());
  if (const std::optional<std::string> broken = levels_.BrokenInvariant(rows)) return "levels: " + *broken;
  if (const std::optional<std::string> broken = sums_.BrokenInvariant(rows)) return "sums: " + *broken;
  // With 3 levels and counts 0, 2, 5 the rows give high 5 (only the count of 5 reaches the number
  // of levels), top 3 (5 capped at the levels) and last 2. A cell without individuals gives 0, 0
  // and -1.
  int64_t high = 0;
  size_t top = 0;
  int64_t last = -1;
  for (size_t row = 0; row < Rows(); ++row) {
    if (rows[row] == 0) continue;
    if (rows[row] >= levels_.Levels()) high += rows[row];
    top = std::max(top, std::min<size_t>(rows[row], levels_.Levels()));
    last = static_cast<int64_t>(row);
  }
  if (high != highTotal_) return "high species hold " + Text(high) + " individuals, not " + Text(highTotal_);
  if (top != topLevel_)
    return "highest level " + Text(static_cast<int64_t>(topLevel_)) + ", its rows reach " +
           Text(static_cast<int64_t>(top));
  // Rows are numbered from 1 in the message, so an empty cell's -1 reads as 0.
  if (last != lastRow_) return "last row " + Text(lastRow_ + 1) + ", its rows end at " + Text(last + 1);
  if (const std::optional<std::string> broken = ladder_.BrokenInvariant(HighEntries(rows.data()))) {
    return "count ladder: " + *broken;
  }
  return std::nullopt;
}

// Checks the entries and their totals in species order, whatever order the last tally left them
// in, then what the current order_ promises, and last the counts and the pick drawn from the list.
std::optional<std::string> CopiedList::BrokenInvariant() const {
  std::vector<Entry> bySpecies(entries_.begin(), entries_.end());
  std::sort(bySpecies.begin(), bySpecies.end(), BySpecies);
  int64_t total = 0;
  float floatTotal = 0.0f;  // in species order, as the full list sums
  for (size_t k = 0; k < bySpecies.size(); ++k) {
    const Entry& entry = bySpecies[k];
    if (entry.species < 1 || entry.count < 1) return SpeciesName(entry) + " in the list";
    // Sorting has put equal species side by side, so comparing neighbours finds every duplicate.
    if (k > 0 && entry.species == bySpecies[k - 1].species) return SpeciesName(entry) + " listed twice";
    total += entry.count;
    // Float addition depends on the order once it rounds: 16777216 + 1 stays 16777216. The sum is
    // therefore repeated one entry at a time, and must not be reordered or taken from the integer
    // total.
    floatTotal = floatTotal + static_cast<float>(entry.count);
  }
  if (total != total_) return "total " + Text(total_) + ", its entries hold " + Text(total);
  const float cellTotal = total <= kExactFloatSums ? static_cast<float>(total) : floatTotal;
  if (cellTotal != cellTotal_) {
    return "CellTotal " + std::to_string(cellTotal_) + ", its entries sum to " + std::to_string(cellTotal);
  }
  if ((order_ == Order::species || order_ == Order::sorted) &&
      !std::is_sorted(entries_.begin(), entries_.end(), BySpecies)) {
    return "entries out of species order";
  }
  // raisedRows_ may be longer than raised_, but never shorter, since each raised entry needs its
  // row.
  if (order_ == Order::afterBirth && (raised_ > entries_.size() || raisedRows_.size() < raised_)) {
    return "rows for " + Text(static_cast<int64_t>(raised_)) + " entries raised of " +
           Text(static_cast<int64_t>(entries_.size()));
  }
  // An empty run passes, and runEnd_ may equal the size of the list.
  if (order_ == Order::afterDeath && (runFirst_ > runEnd_ || runEnd_ > entries_.size())) {
    return "a run of positions " + Text(static_cast<int64_t>(runFirst_)) + " to " +
           Text(static_cast<int64_t>(runEnd_)) + " in a list of " + Text(static_cast<int64_t>(entries_.size()));
  }
  if (order_ != Order::sorted) {
    for (size_t k = 0; k < entries_.size(); ++k) {
      // Rows start at 1 and rise strictly, so the entry at position 2 cannot stand before row 3.
      if (RowAt(k) < static_cast<int32_t>(k) + 1 || (k > 0 && RowAt(k) <= RowAt(k - 1))) {
        return "rows not rising at position " + Text(static_cast<int64_t>(k));
      }
    }
  }
  if (order_ == Order::sorted && membersCounted_) {
    int32_t largest = 0;
    for (const Entry& entry : entries_) largest = std::max(largest, entry.count);
    if (largest != largest_) return "largest count " + Text(largest_) + ", its entries have " + Text(largest);
    std::vector<int32_t> members;
    // Two forms of the same tally. For counts 1, 3, 3 the per-count form is 0, 1, 0, 2, indexed by
    // count, and the other is the counts themselves from the largest down: 3, 3, 1.
    if (perCount_) {
      members.assign(static_cast<size_t>(largest) + 1, 0);
      for (const Entry& entry : entries_) ++members[static_cast<size_t>(entry.count)];
    } else {
      for (const Entry& entry : entries_) members.push_back(entry.count);
      std::sort(members.begin(), members.end(), std::greater<>());
    }
    // Counted per count, the slots above the largest are zero.
    const bool same = perCount_ ? members_.size() >= members.size() &&
                                      std::equal(members.begin(), members.end(), members_.begin()) &&
                                      std::all_of(members_.begin() + static_cast<std::ptrdiff_t>(members.size()),
                                                  members_.end(), [](int32_t m) { return m == 0; })
                                : members == countsDown_;
    if (!same) return "the species of each count differ from its entries";
  }
  // 0 stands for no pick; any other value must name a species the list still holds.
  if (pickedSpecies_ != 0 &&
      std::none_of(entries_.begin(), entries_.end(), [this](const Entry& e) { return e.species == pickedSpecies_; })) {
    return "picked species row " + Text(pickedSpecies_) + " is not in the list";
  }
  return std::nullopt;
}

// Checks the bookkeeping of the rich cells first, then each RichCell against its cell, and last
// the numbers of the latest tally by its source. The cell tallied last needs its own path, because
// its RichCell does not yet know the changes in made_.
std::optional<std::string> PresentList::BrokenInvariant() const {
  const auto areal = static_cast<size_t>(grid_.Areal());
  if (!rich_.empty()) {
    if (rich_.size() != areal * areal) {
      return "places for " + Text(static_cast<int64_t>(rich_.size())) + " rich cells on a grid of " +
             Text(static_cast<int64_t>(areal * areal)) + " cells";
    }
    if (grid_.Listener() != this) return "keeps rich cells but does not follow the grid's changes";
  }
  // The open cell is set only by a rich tally, and the next tally closes it through CatchUp before
  // choosing its source, so the two go together.
  if ((openCell_ != kNoCell) != (source_ == Source::rich)) return "the tally of a rich cell without its cell";
  if (openCell_ == kNoCell && !made_.empty()) return "changes kept for no tallied cell";
  // The bound is tested before rich_ is indexed; the order of these conditions matters.
  if (openCell_ != kNoCell &&
      (openCell_ >= rich_.size() || openCell_ != CellIndex(openX_, openY_) || openRich_ != rich_[openCell_].get())) {
    return "the tallied rich cell is not the cell's";
  }
  for (size_t cell = 0; cell < rich_.size(); ++cell) {
    if (!rich_[cell]) continue;
    // Undoes CellIndex: on a grid with an areal of 10, cell 23 is x = 3, y = 4, as 2 * 10 + 3 =
    // 23.
    const auto x = static_cast<int32_t>(cell / areal) + 1;
    const auto y = static_cast<int32_t>(cell % areal) + 1;
    const std::string name = "cell (" + Text(x) + ", " + Text(y) + ")";
    if (cell != openCell_) {
      // Must precede the comparison below, which needs at least as many counts as the RichCell has
      // rows.
      if (!StillKept(cell, x, y)) return name + ": a rich cell the grid keeps by fewer rows or none";
      if (const std::optional<std::string> broken = rich_[cell]->BrokenInvariant(grid_.RowCounts(x, y))) {
        return name + ": " + *broken;
      }
      continue;
    }
    // The cell tallied last, as it was tallied: its counts now with the
    // changes since taken back, from the last to the first.
    std::vector<uint16_t> tallied(rich_[cell]->Rows(), 0);
    int64_t total = 0;
    grid_.ForEachEntry(x, y, [&](const CellEntry& entry) {
      const auto row = static_cast<size_t>(entry.species) - 1;
      // A species may have appeared beyond the RichCell's rows since the tally. The vector grows
      // to hold it, and undoing the changes must bring that row back to 0.
      if (row >= tallied.size()) tallied.resize(row + 1, 0);
      // Capped so that the cast cannot wrap: 70000 would otherwise turn into 4464 and pass for a
      // real count.
      tallied[row] = static_cast<uint16_t>(std::min<int32_t>(entry.count, 65535));
    });
    // Going backwards, each change must find the count it left. For 4 to 5 and then 5 to 6, a
    // count of 6 now goes back to 5 and then to 4; a change missing from made_ shows up as a
    // mismatch here or in the total below.
    for (auto change = made_.rbegin(); change != made_.rend(); ++change) {
      const auto row = static_cast<size_t>(change->s) - 1;
      if (row >= tallied.size()) tallied.resize(row + 1, 0);
      if (tallied[row] != change->after) {
        return name + ": the change of species row " + Text(change->s) + " from " + Text(change->before) + " to " +
               Text(change->after) + " individuals left " + Text(tallied[row]);
      }
      tallied[row] = static_cast<uint16_t>(change->before);
    }
    for (const uint16_t count : tallied) total += count;
    if (total != total_) return name + ": tallied with " + Text(total_) + " individuals, it held " + Text(total);
    if (const std::optional<std::string> broken = rich_[cell]->BrokenInvariant(tallied)) {
      return name + " as tallied: " + *broken;
    }
  }
  switch (source_) {
    case Source::empty:
      if (total_ != 0 || cellTotal_ != 0.0f) return "the tally of an empty cell holds individuals";
      break;
    case Source::single:
      // A tally moves the only species to row 1, up by one row, or not at all, so its row is never
      // beyond its species row.
      if (singleSpecies_ < 1 || singleRow_ < 1 || singleRow_ > singleSpecies_ || total_ < 1 ||
          cellTotal_ != static_cast<float>(total_)) {
        return "the tally of a cell of one species holds species row " + Text(singleSpecies_) + " at row " +
               Text(singleRow_) + " with " + Text(total_) + " individuals";
      }
      break;
    case Source::copied:
      if (const std::optional<std::string> broken = copied_.BrokenInvariant()) return "copied list: " + *broken;
      if (cellTotal_ != copied_.CellTotal()) return "CellTotal differs from the copied list's";
      break;
    case Source::rich:
      // Rich tallies are made only up to kExactFloatSums, where the float total is exact and may
      // be compared with ==; Pick relies on this when it turns the draw into an integer threshold.
      if (total_ > CopiedList::kExactFloatSums || cellTotal_ != static_cast<float>(total_)) {
        return "CellTotal of the rich cell differs from its individuals";
      }
      break;
  }
  return std::nullopt;
}

}  // namespace varokin::fast
