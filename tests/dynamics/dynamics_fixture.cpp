#include "dynamics/dynamics_fixture.h"

#include <gtest/gtest.h>

#include "base/grid_invariants.h"
#include "dynamics/run_dynamics.h"
#include "io/text_field.h"
#include "support/program_run.h"

namespace varokin::testing {

namespace {

// The settings of the fixture, and its set: a table of species + spare rows
// and the units of the "lin" design on the diagonal.
SetState& MakeDynamicsSet(StageFixture& fixture, int32_t areal, int32_t species, int32_t maxSa, int32_t spare) {
  RunSettings& p = fixture.state.settings;
  p.Areal = areal;
  p.SampA = areal;
  p.Species = species;
  p.maxSa = maxSa;
  p.Method = Padded("lin", kText7);
  p.Succ = Padded("no", kText4);
  p.SpecM = Padded("p", kText4);
  p.IndFac = 1.0f;
  p.Birth = 0.0f;
  p.mig = 0.0f;
  p.Disp = 0.0f;

  SetState& set = fixture.MakeSet(spare);
  for (int32_t s = 1; s <= species; ++s) {
    SpeciesRow& row = fixture.state.pool.table[s];
    row.SpeNo = static_cast<float>(s);
    row.Weight = static_cast<float>(s);
    row.Genus = static_cast<float>(s);
    row.Family = static_cast<float>(s);
  }
  for (int32_t j = 1; j <= maxSa; ++j) {
    set.layout.UnitX[static_cast<size_t>(j)] = j;
    set.layout.UnitY[static_cast<size_t>(j)] = j;
  }
  return set;
}

}  // namespace

DynamicsFixture::DynamicsFixture(int32_t areal, int32_t species, int32_t maxSa, int32_t spare)
    : set_(MakeDynamicsSet(*this, areal, species, maxSa, spare)) {
  OpenResultFiles();
}

void DynamicsFixture::Place(int32_t s, int32_t x, int32_t y, int32_t count) {
  set_.grid.Set(s, x, y, count);
  state.pool.TotalIndividuals = GridSize();
}

int64_t DynamicsFixture::CellSize(int32_t x, int32_t y) const {
  int64_t size = 0;
  for (int32_t s = 1; s <= set_.grid.SpeciesCapacity(); ++s) size += set_.grid.Count(s, x, y);
  return size;
}

int64_t DynamicsFixture::GridSize() const {
  int64_t size = 0;
  for (int32_t s = 1; s <= set_.grid.SpeciesCapacity(); ++s) size += set_.grid.SpeciesTotal(s);
  return size;
}

std::vector<std::string> DynamicsFixture::ConsoleLines() const { return testing::Lines(ConsoleText()); }

void DynamicsFixture::RunDynamics() {
  lastCycle = varokin::RunDynamics(world, state.engine, reports).lastCycle;
  EXPECT_EQ(BrokenGridInvariant(set_.grid, world.species), std::nullopt);
}

int32_t SeedBeforeUniform(float u) {
  // The stream's next seed is seed * 69069 + 1 (mod 2^32), and its value is
  // the top 24 bits of that seed times 2^-24.
  const auto next = static_cast<uint32_t>(static_cast<double>(u) * 16777216.0) << 8;
  // The start 1 is right in the two lowest bits, as 69069 is 1 mod 4; each round doubles that, so
  // four reach 32 bits.
  uint32_t inverse = 1;  // 69069^-1 mod 2^32 by Newton's iteration
  for (int i = 0; i < 5; ++i) inverse *= 2u - 69069u * inverse;
  // Solves the step backwards in wrapping unsigned arithmetic: for u = 0.5, next is 8388608 * 256
  // = 2147483648.
  return static_cast<int32_t>((next - 1u) * inverse);
}

}  // namespace varokin::testing
