// A small run state for the dynamics, built by hand: a grid of areal x areal
// cells, a species table of `species` rows (numbers, weights, genera and
// families equal to the row), the "lin" design with units on the diagonal,
// and the result files open in a temporary directory.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "dynamics/dynamics_world.h"
#include "session/dynamics_reports.h"
#include "support/stage_fixture.h"

namespace varokin::testing {

struct DynamicsFixture : StageFixture {
  // spare: free table rows above `species`.
  DynamicsFixture(int32_t areal, int32_t species, int32_t maxSa = 1, int32_t spare = 10);

  // Sets the count and keeps TotalIndividuals the sum of the grid.
  void Place(int32_t s, int32_t x, int32_t y, int32_t count);
  int64_t CellSize(int32_t x, int32_t y) const;
  int64_t GridSize() const;

  std::vector<std::string> ConsoleLines() const;
  std::string Cells() { return FileText("Cells"); }
  std::string Succession() { return FileText("Succession"); }

  // The dynamics of the set as the pipeline runs them; the counts of the
  // last cycle go to lastCycle.
  void RunDynamics();

 private:
  // The set made for the fixture's settings, before the members that act
  // on it.
  SetState& set_;

 public:
  CycleCounters lastCycle;
  // What the dynamics act on, and the reports of a run as the pipeline makes
  // them: on the console and into the result files.
  DynamicsWorld world{state.settings, state.random, state.pool, set_.grid, state.mainland, state.settings.Species};
  SampledCommunity sampled{state.settings, world.species, set_.grid, set_.layout, state.pool.table};
  DynamicsReports reports{state.console, recorder, sampled};
};

// The seed after which the next uniform value is `u` (a multiple of 2^-24
// in [0, 1)).
int32_t SeedBeforeUniform(float u);

}  // namespace varokin::testing
