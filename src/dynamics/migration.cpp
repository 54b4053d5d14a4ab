// The engine's migration step: emigration events, in which an
// individual leaves the cell and the cell keeps its size by a birth, and
// immigration events, in which an individual arrives from a source cell that
// keeps its size by a birth. Each arrival may cost the receiving cell a
// compensating death.
#include <cmath>

#include "dynamics/engine_rules.h"
#include "dynamics/mainland.h"
#include "dynamics/recovery_rule.h"
#include "dynamics/run_progress.h"

namespace varokin {

namespace {
constexpr float kMainlandImmigrationFactor = 0.01f;
}  // namespace

int64_t EngineRules::MigrationBound() const {
  const int64_t areal = world_.settings.Areal;
  return 100 * areal * areal;
}

void EngineRules::Migration(Cell here, int64_t& failures) {
  const RunSettings& p = world_.settings;
  if (p.Disp == 0.0f) return;
  // A grid of one cell has no partner cell for any migrant.
  if (p.Areal == 1) return;

  const float N1 = list_->CellTotal();
  // The target size and the emigrants are double steps: N1, DFix and mig
  // enter them widened. With DFix 0 the target is N1 whatever the deviate
  // (always finite), which is drawn all the same.
  const auto n1 = static_cast<double>(N1);
  double TargetSize = n1;
  if (p.DFix == 0.0f) {
    world_.random.SkipGauss();
  } else {
    const double g = world_.random.Gauss();
    TargetSize = std::fabs(g * static_cast<double>(p.DFix) * n1 + n1);
  }
  auto E = static_cast<float>(((n1 - TargetSize) + n1) * static_cast<double>(p.mig));
  if (E == 0.0f) return;
  if (TargetSize > n1 && static_cast<double>(E) > TargetSize) E = static_cast<float>(TargetSize);
  float I = (static_cast<float>(run_.cycle.deaths) + E) - static_cast<float>(run_.cycle.births);
  if (IsMainlandCell(world_.settings, here.x, here.y)) I = I * kMainlandImmigrationFactor;

  if (E > 0.0f) {
    failures = 0;
    int64_t trials = 0;
    for (int64_t k = 0; static_cast<float>(k) < E;) {
      if (!EmigrationEvent(here, k, trials, failures)) return;
    }
  }
  if (I > 0.0f) {
    for (int64_t k = 0; static_cast<float>(k) < I;) {
      if (!ImmigrationEvent(here, k, failures)) return;
    }
  }
}

bool EngineRules::EmigrationEvent(Cell here, int64_t& k, int64_t& trials, int64_t& failures) {
  Tally(here, TallyMode::full, 0);
  if (list_->CellTotal() == 0.0f) return false;
  // The trial counter runs on from the previous event's departure; the row 1
  // stands in once it exceeds the bound.
  const int64_t fallbackAt = MigrationBound() + 1;

  const int32_t birthRow = PickWithFallback(trials, fallbackAt, nullptr);
  world_.grid.Add(list_->SpeciesAt(birthRow), here.x, here.y, 1);
  Tally(here, TallyMode::afterBirth, birthRow);
  ++k;
  ++run_.cycle.births;
  ++run_.totals.birthsAfterEmigrations;
  CheckEventLimit(run_.cycle.births);

  trials = 0;
  const int32_t departureRow = PickWithFallback(trials, fallbackAt, &here);
  const int32_t s = list_->SpeciesAt(departureRow);
  if (!RemoveOne(departureRow, here)) return true;
  ++run_.cycle.emigrations;
  ++run_.totals.emigrations;
  CheckEventLimit(run_.cycle.emigrations);

  const Cell there = ChooseDestination(world_.settings, world_.random, here.x, here.y);
  world_.grid.Add(s, there.x, there.y, 1);
  ++run_.cycle.immigrations;
  ++run_.totals.immigrations;
  Tally(there, TallyMode::afterBirth, departureRow);
  if (SkipsCompensatingDeath(world_.settings, world_.mainland, world_.grid, run_, there.x, there.y)) return true;
  return CompensatingDeath(there, failures);
}

bool EngineRules::ImmigrationEvent(Cell here, int64_t& k, int64_t& failures) {
  // The uniform kernel never gives up; it has nothing to find when every
  // other cell is empty.
  if (world_.settings.Disp >= 1.0f && world_.grid.GridTotal() == world_.grid.CellTotal(here.x, here.y)) return false;
  int64_t sourceTrials = 0;
  Cell source;
  do {
    // The fast engine passes over the cells that the grid shows empty
    // without tallying them: the tally of the source found replaces theirs.
    std::optional<Cell> passed;
    const std::optional<Cell> chosen =
        readsOccupancy_
            ? ChooseOccupiedSource(world_.settings, world_.random, here.x, here.y, sourceTrials, world_.grid, passed)
            : ChooseSource(world_.settings, world_.random, here.x, here.y, sourceTrials);
    if (!chosen) {
      // The search gave up after an empty cell, whose tally is the last.
      if (passed) Tally(*passed, TallyMode::full, 0);
      return false;
    }
    source = *chosen;
    Tally(source, TallyMode::full, 0);
  } while (list_->CellTotal() == 0.0f);

  const int64_t fallbackAt = MigrationBound();
  int64_t trials = 0;
  const int32_t departureRow = PickWithFallback(trials, fallbackAt, &source);
  const int32_t s = list_->SpeciesAt(departureRow);
  ++k;
  if (!RemoveOne(departureRow, source)) return true;
  ++run_.cycle.emigrations;
  ++run_.totals.emigrations;
  CheckEventLimit(run_.cycle.emigrations);

  world_.grid.Add(s, here.x, here.y, 1);
  ++run_.cycle.births;
  CheckEventLimit(run_.cycle.births);

  // The source's list is still the one tallied before the departure.
  trials = 0;
  const int32_t birthRow = PickWithFallback(trials, fallbackAt, nullptr);
  world_.grid.Add(list_->SpeciesAt(birthRow), source.x, source.y, 1);
  ++run_.cycle.sourceBirths;
  ++run_.totals.birthsAfterEmigrations;

  if (SkipsCompensatingDeath(world_.settings, world_.mainland, world_.grid, run_, here.x, here.y)) return true;
  Tally(here, TallyMode::full, 0);
  if (list_->CellTotal() == 0.0f) return true;
  return CompensatingDeath(here, failures);
}

// One individual of `cell`, just tallied, dies to make room for an arrival.
// Every compensating death of a turn counts towards its failure bound.
bool EngineRules::CompensatingDeath(Cell cell, int64_t& failures) {
  int64_t trials = 0;
  const int32_t row = PickWithFallback(trials, MigrationBound(), &cell);
  if (RemoveOne(row, cell)) {
    ++run_.cycle.deaths;
    ++run_.totals.deathsAfterImmigrations;
  }
  return ++failures <= MigrationBound();
}

}  // namespace varokin
