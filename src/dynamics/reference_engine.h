// The reference engine: the dynamics exactly as defined, with the cell list
// rebuilt from the grid before every pick. It is the measure that any faster
// engine is checked against, run by run and byte by byte.
#pragma once

#include <cstdint>

#include "control/run_state.h"
#include "dynamics/cell_list.h"
#include "dynamics/dispersal.h"
#include "dynamics/dynamics_engine.h"
#include "dynamics/dynamics_run.h"

namespace varokin {

class ReferenceEngine final : public DynamicsEngine {
 public:
  ReferenceEngine(RunState& state, DynamicsRun& run);
  void CellTurn(int32_t X, int32_t Y) override;
  bool Speciation() override;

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
  bool ValidRemoval(int32_t row, Cell cell) const;
  // Picks until valid, the trial counter growing by one per pick; from the
  // pick that brings it to `fallbackAt`, row 1 stands in for the drawn row.
  // removalCell: the cell that loses the individual, or null for an addition.
  int32_t PickWithFallback(int64_t& trials, int64_t fallbackAt, const Cell* removalCell);
  // Removes one individual of the species of `row` from `cell`, when there is
  // one (a fallback row may name an absent species). True when removed.
  bool RemoveOne(int32_t row, Cell cell);

  int32_t Species() const { return state_.settings.Species; }

  RunState& state_;
  DynamicsRun& run_;
  CellList list_;
};

}  // namespace varokin
