#include "dynamics/fast/present_list.h"

#include <algorithm>

namespace varokin::fast {

namespace {

constexpr size_t kRowBlock = 64;

// The rows of a tally in `mode` from row p at which the only species s of
// a cell stands: the upward pass carries it to row 1 from a row at or above
// p; the downward pass from a row above it, an absent one, moves it up by
// one.
int32_t SingleRow(int32_t s, TallyMode mode, int32_t p) {
  switch (mode) {
    case TallyMode::full:
      return 1;
    case TallyMode::afterBirth:
      return p != 0 && s <= p ? 1 : s;
    case TallyMode::afterDeath:
      return p != 0 && p < s ? s - 1 : s;
  }
  return s;
}

}  // namespace

PresentList::PresentList(CellGrid& grid) : grid_(grid), previousListener_(grid.Listener()) {}

PresentList::~PresentList() { grid_.SetListener(previousListener_); }

size_t PresentList::CellIndex(int32_t x, int32_t y) const {
  return static_cast<size_t>(x - 1) * static_cast<size_t>(grid_.Areal()) + static_cast<size_t>(y - 1);
}

std::span<const CellEntry> PresentList::EntriesOf(int32_t x, int32_t y) const {
  if (grid_.RowCounts(x, y).empty()) return grid_.ListedEntries(x, y);
  rowEntries_.clear();
  grid_.ForEachEntry(x, y, [this](const CellEntry& entry) { rowEntries_.push_back(entry); });
  return rowEntries_;
}

bool PresentList::StillKept(size_t cell, int32_t x, int32_t y) const {
  return grid_.RowCounts(x, y).size() >= rich_[cell]->Rows();
}

void PresentList::CountChanged(int32_t x, int32_t y, int32_t s, int32_t before, int32_t after) {
  if (rich_.empty()) return;
  const size_t cell = CellIndex(x, y);
  const Change change{s, before, after};
  if (cell == openCell_) {
    made_.push_back(change);
  } else if (rich_[cell]) {
    Apply(cell, x, y, change);
    if (rich_[cell]) rich_[cell]->Settle(grid_.RowCounts(x, y));
  }
}

// Changes by one individual are followed; any other (speciation founders,
// the clearing) makes the cell's list anew at its next tally.
void PresentList::Apply(size_t cell, int32_t x, int32_t y, const Change& change) {
  const bool byOne = change.after == change.before + 1 || change.after == change.before - 1;
  if (!byOne || !StillKept(cell, x, y) || !rich_[cell]->Apply(change.s, change.before, change.after)) {
    rich_[cell].reset();
  }
}

void PresentList::CatchUp() {
  for (const Change& change : made_) {
    if (!rich_[openCell_]) break;
    Apply(openCell_, openX_, openY_, change);
  }
  if (rich_[openCell_]) rich_[openCell_]->Settle(grid_.RowCounts(openX_, openY_));
  made_.clear();
  openCell_ = kNoCell;
  openRich_ = nullptr;
  talliedChanges_ = ~size_t{0};
}

RichCell* PresentList::RichFor(size_t cell, int32_t x, int32_t y, int32_t species) {
  if (rich_.empty()) {
    // The first cell kept by rows: from now on the list follows every change
    // of a count (until then no cell keeps anything to follow).
    rich_.resize(static_cast<size_t>(grid_.Areal()) * static_cast<size_t>(grid_.Areal()));
    grid_.SetListener(this);
  }
  std::unique_ptr<RichCell>& kept = rich_[cell];
  if (kept && !StillKept(cell, x, y)) kept.reset();
  if (!kept) {
    // The rows up to the species in use; a species beyond them makes the
    // cell's list anew.
    const std::span<const uint16_t> rows = grid_.RowCounts(x, y);
    const size_t inUse = (static_cast<size_t>(species) + kRowBlock - 1) / kRowBlock * kRowBlock;
    kept = std::make_unique<RichCell>(rows, std::min(rows.size(), inUse));
  }
  // Individuals beyond its rows or in rows not in use: the cell is copied.
  if (kept->Total() != grid_.CellTotal(x, y) || kept->LastSpecies() > species) return nullptr;
  return kept.get();
}

void PresentList::Tally(const CellGrid& grid, int32_t species, int32_t x, int32_t y, TallyMode mode, int32_t p) {
  if (openCell_ != kNoCell) CatchUp();
  lastMode_ = mode;
  pickedSpecies_ = 0;
  if (!grid.Occupied(x, y)) {
    source_ = Source::empty;
    total_ = 0;
    cellTotal_ = 0.0f;
    return;
  }
  x_ = x;
  y_ = y;
  const CellGrid::Held held = grid.HeldIn(x, y);
  const std::span<const uint16_t> rows = held.rows;
  if (held.entries.size() == 1) {
    const CellEntry only = held.entries.front();
    if (only.species > species) {  // a row not in use: nobody in the list
      source_ = Source::empty;
      total_ = 0;
      cellTotal_ = 0.0f;
      return;
    }
    source_ = Source::single;
    singleSpecies_ = only.species;
    singleRow_ = SingleRow(only.species, mode, p);
    total_ = only.count;
    cellTotal_ = static_cast<float>(only.count);
    if (total_ > CopiedList::kExactFloatSums) ++literalTallies_;
    return;
  }
  const int64_t total = held.total;
  if (!rows.empty() && total <= CopiedList::kExactFloatSums) {
    const size_t cell = CellIndex(x, y);
    if (RichCell* rich = RichFor(cell, x, y, species)) {
      source_ = Source::rich;
      openRich_ = rich;
      openCell_ = cell;
      openX_ = x;
      openY_ = y;
      openP_ = p;
      total_ = total;
      cellTotal_ = static_cast<float>(total);
      rich->See(rows);
      rich->Tally(mode, p);
      return;
    }
  }
  source_ = Source::copied;
  const std::span<const CellEntry> entries = rows.empty() ? held.entries : EntriesOf(x, y);
  // Rows above the species in use are empty; the cell lists none of them.
  const auto inUse = entries.back().species <= species
                         ? entries
                         : entries.first(static_cast<size_t>(
                               std::upper_bound(entries.begin(), entries.end(), species,
                                                [](int32_t s, const CellEntry& entry) { return s < entry.species; }) -
                               entries.begin()));
  int64_t inUseTotal = total;
  if (inUse.size() != entries.size()) {
    inUseTotal = 0;
    for (const CellEntry& entry : inUse) inUseTotal += entry.count;
  }
  copied_.Tally(inUse, inUseTotal, mode, p);
  total_ = inUseTotal;
  cellTotal_ = copied_.CellTotal();
  if (copied_.Literal()) ++literalTallies_;
}

// The cell as it was tallied: its entries now with the changes since taken
// back, in the order they were made.
const CopiedList& PresentList::AsTallied() const {
  if (talliedChanges_ == made_.size()) return tallied_;
  const std::span<const CellEntry> now = EntriesOf(openX_, openY_);
  std::vector<CellEntry> entries(now.begin(), now.end());
  for (auto change = made_.rbegin(); change != made_.rend(); ++change) {
    const auto at = std::lower_bound(entries.begin(), entries.end(), change->s,
                                     [](const CellEntry& entry, int32_t s) { return entry.species < s; });
    if (change->before == 0) {
      entries.erase(at);
    } else if (at != entries.end() && at->species == change->s) {
      at->count = change->before;
    } else {
      entries.insert(at, CellEntry{change->s, change->before});
    }
  }
  tallied_.Tally(entries, total_, lastMode_, openP_);
  talliedChanges_ = made_.size();
  return tallied_;
}

// Picks see the cell as it was tallied. The RichCell takes the changes made
// since only at the next tally: the picks of a full tally read only its
// levels and ladder, which still show the cell as tallied; those of the
// partial modes, which read the counts too (never needed by the engine,
// which makes changes after its last pick from such a list), draw from a
// copy of the cell as tallied.
int32_t PresentList::Pick(RandomStream& random) {
  const float u = random.Uniform();
  switch (source_) {
    case Source::empty:
      lastPick_ = 0;
      pickedSpecies_ = 0;
      break;
    case Source::single: {
      // One row holds all: the running sums are its count up to it, and the
      // draw picks it unless rounding makes it reach the count.
      const float r = u * cellTotal_;
      const bool picked = r < cellTotal_;
      lastPick_ = picked ? singleRow_ : 0;
      pickedSpecies_ = picked ? singleSpecies_ : 0;
      // Spares the grid a search when the engine looks the species up.
      if (picked) grid_.Expect(x_, y_, singleSpecies_, 0);
      break;
    }
    case Source::copied:
      lastPick_ = copied_.Pick(u);
      pickedSpecies_ = copied_.PickedSpecies();
      if (copied_.PickedPosition() != CopiedList::kUnknown) {
        grid_.Expect(x_, y_, pickedSpecies_, copied_.PickedPosition());
      }
      break;
    case Source::rich: {
      // Every running sum is exact: the first row whose sum exceeds the draw
      // r is the first whose sum exceeds floor(r), which the conversion to an
      // integer gives (r is not negative).
      const auto threshold = static_cast<int64_t>(u * static_cast<float>(total_));
      lastPick_ = 0;
      pickedSpecies_ = 0;
      if (threshold >= total_) break;
      if (made_.empty() || lastMode_ == TallyMode::full) {
        openRich_->See(grid_.RowCounts(openX_, openY_));
        const RichCell::Pick pick = openRich_->Find(threshold);
        lastPick_ = pick.row;
        pickedSpecies_ = pick.species;
      } else {
        AsTallied();
        lastPick_ = tallied_.Pick(u);
        pickedSpecies_ = tallied_.PickedSpecies();
      }
      break;
    }
  }
  return lastPick_;
}

// A row of count 0 is never picked; row 1, asked for when picks fail too
// often, holds species 1 whenever no present species is there.
int32_t PresentList::SpeciesOfOtherRow(int32_t row) const {
  if (row <= 0) return 0;
  switch (source_) {
    case Source::empty:
      return row == 1 ? 1 : 0;
    case Source::single:
      if (row == singleRow_) return singleSpecies_;
      return row == 1 ? 1 : 0;
    case Source::copied:
      return copied_.SpeciesAt(row);
    case Source::rich:
      if (row != 1) return 0;
      if (made_.empty() || lastMode_ == TallyMode::full) {
        openRich_->See(grid_.RowCounts(openX_, openY_));
        return openRich_->FirstRowSpecies();
      }
      return AsTallied().SpeciesAt(1);
  }
  return 0;
}

}  // namespace varokin::fast
