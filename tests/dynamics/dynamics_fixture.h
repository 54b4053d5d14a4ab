// A small run state for the dynamics, built by hand: a grid of areal x areal
// cells, a species table of `species` rows (numbers, weights, genera and
// families equal to the row), the "lin" design with units on the diagonal,
// and the Cells and Succession files open in a temporary directory.
#pragma once

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "control/run_state.h"
#include "support/temp_directory.h"

namespace varokin::testing {

struct DynamicsFixture {
  // spare: free table rows above `species`.
  DynamicsFixture(int32_t areal, int32_t species, int32_t maxSa = 1, int32_t spare = 10);

  // Sets the count and keeps TotalIndividuals the sum of the grid.
  void Place(int32_t s, int32_t x, int32_t y, int32_t count);
  int64_t CellSize(int32_t x, int32_t y) const;
  int64_t GridSize() const;

  std::string Console() const { return out.str(); }
  std::vector<std::string> ConsoleLines() const;
  std::string Cells();
  std::string Succession();

  std::istringstream in;
  std::ostringstream out;
  varokin::Console console{in, out};
  RunState state{console, [] { return 0; }};
  TempDirectory directory;
};

// The seed after which the next uniform value is `u` (a multiple of 2^-24
// in [0, 1)).
int32_t SeedBeforeUniform(float u);

}  // namespace varokin::testing
