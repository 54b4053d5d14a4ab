#include "dynamics/fast/present_list.h"

#include <algorithm>
#include <cmath>

namespace varokin::fast {

PresentList::PresentList(CellGrid& grid, size_t richSpecies)
    : grid_(grid), richSpecies_(richSpecies), previousListener_(grid.Listener()) {}

PresentList::~PresentList() { grid_.SetListener(previousListener_); }

size_t PresentList::CellIndex(int32_t x, int32_t y) const {
  return static_cast<size_t>(x - 1) * static_cast<size_t>(grid_.Areal()) + static_cast<size_t>(y - 1);
}

void PresentList::CountChanged(int32_t x, int32_t y, int32_t s, size_t position, int32_t before, int32_t after) {
  if (rich_.empty()) return;
  const size_t cell = CellIndex(x, y);
  const Change change{s, position, before, after};
  if (cell == openCell_) {
    made_.push_back(change);
  } else if (rich_[cell]) {
    Apply(cell, change);
    if (rich_[cell]) rich_[cell]->Settle(grid_.Entries(x, y));
  }
}

// Changes by one individual are followed; any other (speciation founders,
// the clearing) makes the cell's list anew at its next tally.
void PresentList::Apply(size_t cell, const Change& change) {
  if (change.after == change.before + 1 || change.after == change.before - 1) {
    rich_[cell]->Apply(change);
  } else {
    rich_[cell].reset();
  }
}

void PresentList::CatchUp() {
  for (const Change& change : made_) {
    if (!rich_[openCell_]) break;
    Apply(openCell_, change);
  }
  if (rich_[openCell_]) rich_[openCell_]->Settle(grid_.Entries(openX_, openY_));
  made_.clear();
  openCell_ = kNoCell;
}

RichCell* PresentList::RichFor(size_t cell, std::span<const CellEntry> held) {
  std::unique_ptr<RichCell>* kept = rich_.empty() ? nullptr : &rich_[cell];
  // A cell keeps its list until it has half the species that earned it.
  if (held.size() < richSpecies_ && (kept == nullptr || !*kept || held.size() < richSpecies_ / 2)) {
    if (kept != nullptr) kept->reset();
    return nullptr;
  }
  if (kept == nullptr) {
    // The first rich cell: from now on the list follows every change of a
    // count (until then no cell keeps anything to follow).
    rich_.resize(static_cast<size_t>(grid_.Areal()) * static_cast<size_t>(grid_.Areal()));
    kept = &rich_[cell];
    grid_.SetListener(this);
  }
  if (!*kept) *kept = std::make_unique<RichCell>(held);
  return kept->get();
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
  const std::span<const CellEntry> held = grid.Entries(x, y);
  // Rows above the species in use are empty; the cell lists none of them.
  const auto inUse = held.back().species <= species
                         ? held
                         : held.first(static_cast<size_t>(
                               std::upper_bound(held.begin(), held.end(), species,
                                                [](int32_t s, const CellEntry& entry) { return s < entry.species; }) -
                               held.begin()));
  const int64_t total = grid.CellTotal(x, y);
  RichCell* rich = nullptr;
  const bool mayBeRich = !rich_.empty() || held.size() >= richSpecies_;
  if (mayBeRich && inUse.size() == held.size() && total <= CopiedList::kExactFloatSums)
    rich = RichFor(CellIndex(x, y), held);
  if (rich == nullptr) {
    source_ = Source::copied;
    int64_t inUseTotal = total;
    if (inUse.size() != held.size()) {
      inUseTotal = 0;
      for (const CellEntry& entry : inUse) inUseTotal += entry.count;
    }
    copied_.Tally(inUse, inUseTotal, mode, p);
    cellTotal_ = copied_.CellTotal();
    if (copied_.Literal()) ++literalTallies_;
    return;
  }
  source_ = Source::rich;
  openRich_ = rich;
  openCell_ = CellIndex(x, y);
  openX_ = x;
  openY_ = y;
  total_ = total;
  cellTotal_ = static_cast<float>(total);
  rich->See(held);
  rich->Tally(mode, p);
}

// Picks see the cell as it was tallied. The cell's list takes the changes
// made since only at the next tally. The picks of a full tally read only
// the species of the grid's list, and look through the changes; those of
// the partial modes read the counts too (never needed by the engine, which
// makes changes after its last pick from such a list): the grid takes the
// changes back during the pick, without telling anyone.
template <class Query>
void PresentList::AsTallied(Query query) const {
  if (made_.empty() || lastMode_ == TallyMode::full) {
    openRich_->See(grid_.Entries(openX_, openY_), made_);
    query(*openRich_);
    return;
  }
  grid_.SetListener(nullptr);
  for (auto change = made_.rbegin(); change != made_.rend(); ++change)
    grid_.Set(change->s, openX_, openY_, change->before);
  openRich_->See(grid_.Entries(openX_, openY_));
  query(*openRich_);
  for (const Change& change : made_) grid_.Set(change.s, openX_, openY_, change.after);
  grid_.SetListener(const_cast<PresentList*>(this));
}

int32_t PresentList::Pick(RandomStream& random) {
  const float u = random.Uniform();
  switch (source_) {
    case Source::empty:
      lastPick_ = 0;
      pickedSpecies_ = 0;
      break;
    case Source::copied:
      lastPick_ = copied_.Pick(u);
      pickedSpecies_ = copied_.PickedSpecies();
      break;
    case Source::rich: {
      // Every running sum is exact: the first row whose sum exceeds the draw
      // r is the first whose sum exceeds floor(r).
      const auto threshold = static_cast<int64_t>(std::floor(u * static_cast<float>(total_)));
      RichCell::Pick pick;
      if (threshold < total_) AsTallied([&](const RichCell& rich) { pick = rich.Find(threshold); });
      lastPick_ = pick.row;
      pickedSpecies_ = pick.species;
      // Spares the grid a search when the engine looks the species up.
      if (pick.position != RichCell::kUnknown) grid_.Expect(openX_, openY_, pick.species, pick.position);
      break;
    }
  }
  return lastPick_;
}

int32_t PresentList::SpeciesAt(int32_t row) const {
  // The engine asks for the species of the row just picked, mostly more than
  // once.
  if (row == lastPick_ && pickedSpecies_ != 0) return pickedSpecies_;
  return SpeciesOfOtherRow(row);
}

int32_t PresentList::SpeciesOfOtherRow(int32_t row) const {
  if (row <= 0) return 0;
  switch (source_) {
    case Source::empty:
      return row == 1 ? 1 : 0;
    case Source::copied:
      return copied_.SpeciesAt(row);
    case Source::rich:
      if (row != 1) return 0;
      int32_t species = 0;
      AsTallied([&](const RichCell& rich) { species = rich.FirstRowSpecies(); });
      return species;
  }
  return 0;
}

}  // namespace varokin::fast
