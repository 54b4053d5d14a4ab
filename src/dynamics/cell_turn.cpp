// The turn of one cell, the pass over the cells and the tallies and picks
// that every part of the engine shares.
#include <cmath>

#include "base/counts.h"
#include "dynamics/engine_rules.h"
#include "dynamics/fast/present_list.h"
#include "dynamics/mainland.h"
#include "dynamics/reference/cell_list.h"
#include "dynamics/run_progress.h"
#include "io/stop_request.h"

namespace varokin {

namespace {

std::unique_ptr<DrawList> MakeDrawList(EngineKind kind, CellGrid& grid) {
  if (kind == EngineKind::reference) return std::make_unique<reference::CellList>(grid.SpeciesCapacity());
  return std::make_unique<fast::PresentList>(grid);
}

}  // namespace

EngineRules::EngineRules(DynamicsWorld& world, DynamicsRun& run, EngineKind kind)
    : world_(world), run_(run), list_(MakeDrawList(kind, world.grid)), readsOccupancy_(kind == EngineKind::fast) {}

void EngineRules::Tally(Cell cell, TallyMode mode, int32_t p) {
  list_->Tally(world_.grid, Species(), cell.x, cell.y, mode, p);
}

int32_t EngineRules::SpeciesInUse(int32_t row) const {
  if (row == 0) return 0;
  const int32_t s = list_->SpeciesAt(row);
  return s >= 1 && s <= Species() ? s : 0;
}

bool EngineRules::ValidAddition(int32_t row) const { return SpeciesInUse(row) != 0; }

bool EngineRules::ValidRemoval(int32_t row, Cell cell) const {
  const int32_t s = SpeciesInUse(row);
  return s != 0 && world_.grid.Count(s, cell.x, cell.y) > 0;
}

int32_t EngineRules::PickWithFallback(int64_t& trials, int64_t fallbackAt, const Cell* removalCell) {
  for (;;) {
    ++trials;
    const int32_t row = list_->Pick(world_.random);
    if (trials >= fallbackAt) return 1;
    if (removalCell == nullptr ? ValidAddition(row) : ValidRemoval(row, *removalCell)) return row;
  }
}

bool EngineRules::RemoveOne(int32_t row, Cell cell) {
  const int32_t s = list_->SpeciesAt(row);
  if (world_.grid.Count(s, cell.x, cell.y) <= 0) return false;
  world_.grid.Add(s, cell.x, cell.y, -1);
  return true;
}

// The turn of an empty cell is its tally alone, which the tally of the next
// turn replaces: the fast engine leaves out the empty cells but the last of
// the pass, whose tally the speciation step reads (its mode).
void EngineRules::PassOverCells(int32_t areal) {
  if (!readsOccupancy_) {
    DynamicsEngine::PassOverCells(areal);
    return;
  }
  for (int32_t X = 1; X <= areal; ++X) {
    ThrowIfStopRequested();
    for (int32_t Y = 1; Y <= areal; ++Y) {
      if (world_.grid.Occupied(X, Y) || (X == areal && Y == areal)) CellTurn(X, Y);
    }
  }
}

void EngineRules::CellTurn(int32_t X, int32_t Y) {
  const Cell here{X, Y};
  Tally(here, TallyMode::full, 0);
  int64_t failures = 0;
  if (list_->CellTotal() == 0.0f) return;
  if (!IsMainlandCell(world_.settings, X, Y)) {
    const float N0 = list_->CellTotal();
    const int64_t n = TruncatedCount(std::round(N0 * world_.settings.Birth));
    Births(here, n, failures);
    failures = 0;
    Deaths(here, n, failures);
  }
  Migration(here, failures);
}

// n + 1 births: each adds one individual of the picked species.
void EngineRules::Births(Cell here, int64_t n, int64_t& failures) {
  const int64_t failureBound = 100 * static_cast<int64_t>(Species());
  for (int64_t done = 0; done <= n;) {
    const int32_t row = list_->Pick(world_.random);
    if (!ValidRemoval(row, here)) {
      if (++failures > failureBound) return;
      continue;
    }
    world_.grid.Add(list_->SpeciesAt(row), here.x, here.y, 1);
    Tally(here, TallyMode::afterBirth, row);
    ++run_.cycle.births;
    ++run_.totals.births;
    ++run_.speciationBirths;
    CheckEventLimit(run_.cycle.births);
    ++done;
  }
}

// n + 1 deaths, fewer when the cell empties.
void EngineRules::Deaths(Cell here, int64_t n, int64_t& failures) {
  const int64_t failureBound = 100 * static_cast<int64_t>(Species());
  for (int64_t done = 0; done <= n;) {
    const int32_t row = list_->Pick(world_.random);
    const auto sizeBefore = static_cast<int64_t>(list_->CellTotal());
    if (!ValidRemoval(row, here)) {
      if (++failures > failureBound) return;
      continue;
    }
    world_.grid.Add(list_->SpeciesAt(row), here.x, here.y, -1);
    Tally(here, TallyMode::afterDeath, row);
    ++run_.cycle.deaths;
    ++run_.totals.deaths;
    CheckEventLimit(run_.cycle.deaths);
    if (sizeBefore == 1) return;
    ++done;
  }
}

}  // namespace varokin
