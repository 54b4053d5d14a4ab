// The rules of the dynamics that both engines follow: the turn of a cell
// (births, deaths, migration) and the speciation step, drawing individuals
// from a cell's draw list. The list makes it one engine or the other: the
// reference engine's literal cell list (dynamics/reference), rebuilt over
// all species rows before every pick, the measure the fast engine is checked
// against run by run and byte by byte; or the fast engine's list of the
// species present (dynamics/fast), which draws the same individuals, while
// the fast engine also passes over the cells the grid shows empty.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "base/engine_kind.h"
#include "dynamics/dispersal.h"
#include "dynamics/draw/draw_list.h"
#include "dynamics/dynamics_engine.h"
#include "dynamics/dynamics_world.h"
#include "dynamics/run_counters.h"

namespace varokin {

class EngineRules final : public DynamicsEngine {
 public:
  EngineRules(DynamicsWorld& world, DynamicsRun& run, EngineKind kind);
  void PassOverCells(int32_t areal) override;
  void CellTurn(int32_t X, int32_t Y) override;
  bool Speciation() override;
  std::optional<std::string> BrokenInvariant() const override { return list_->BrokenInvariant(); }

 private:
  // cell_turn.cpp: the regular births and deaths of a turn.
  void Births(Cell here, int64_t n, int64_t& failures);
  void Deaths(Cell here, int64_t n, int64_t& failures);

  // migration.cpp. The events return false when the turn of the cell ends.
  void Migration(Cell here, int64_t& failures);
  bool EmigrationEvent(Cell here, int64_t& k, int64_t& trials, int64_t& failures);
  bool ImmigrationEvent(Cell here, int64_t& k, int64_t& failures);
  bool CompensatingDeath(Cell cell, int64_t& failures);
  int64_t MigrationBound() const;

  // speciation.cpp
  void RefillSpeciation();
  enum class EventEnd { made, tableFull, gridEmpty };
  EventEnd SpeciationEvent();

  // Shared by all of them: tallies, picks and their validity.
  void Tally(Cell cell, TallyMode mode, int32_t p);
  // A valid pick names a species row in use; one that removes an individual
  // must also find the species in `cell`.
  bool ValidAddition(int32_t row) const;
  // The species of `row` when it is a species row in use, else 0.
  int32_t SpeciesInUse(int32_t row) const;
  bool ValidRemoval(int32_t row, Cell cell) const;
  // Picks until valid, the trial counter growing by one per pick; from the
  // pick that brings it to `fallbackAt`, row 1 stands in for the drawn row.
  // removalCell: the cell that loses the individual, or null for an addition.
  int32_t PickWithFallback(int64_t& trials, int64_t fallbackAt, const Cell* removalCell);
  // Removes one individual of the species of `row` from `cell`, when there is
  // one (a fallback row may name an absent species). True when removed.
  bool RemoveOne(int32_t row, Cell cell);

  int32_t Species() const { return world_.species; }

  DynamicsWorld& world_;
  DynamicsRun& run_;
  std::unique_ptr<DrawList> list_;
  // The fast engine reads the grid's bitmap of occupied cells where the
  // reference engine tallies a cell to find it empty.
  bool readsOccupancy_;
};

}  // namespace varokin
