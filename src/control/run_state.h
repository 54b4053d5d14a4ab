// The run state: everything a program run works on (settings, the random
// stream, the console, the files, the species pool, the grids and the sample
// layout), created by the driver and handed by reference to every stage.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "community/cell_grid.h"
#include "community/habitat_grid.h"
#include "community/random_stream.h"
#include "community/species_pool.h"
#include "control/run_settings.h"
#include "dynamics/cycle_counters.h"
#include "dynamics/engine_kind.h"
#include "io/console.h"
#include "io/text_file.h"
#include "sampling/sample_layout.h"

namespace varokin {

struct ResultFiles {
  ResultFile distribution;
  ResultFile grid;
  ResultFile cells;
  ResultFile analysis;
  ResultFile sample;
  ResultFile succession;
};

struct InputFiles {
  InputFile batch;
  InputFile distribution;  // rank-order distributions (sources "m", "o")
  InputFile matrix;        // mainland matrix
};

// The mainland study's cell capacities, read once per program run.
struct MainlandMatrix {
  bool MainlandLoaded = false;
  int32_t areal = 0;
  std::vector<int32_t> values;  // (r, k) at (r - 1) * areal + (k - 1)
  // Capacity of cell (x, y); 0 for a cell the file does not cover.
  int32_t Capacity(int32_t x, int32_t y) const {
    if (x < 1 || y < 1 || x > areal || y > areal) return 0;
    return values[static_cast<size_t>(x - 1) * static_cast<size_t>(areal) + static_cast<size_t>(y - 1)];
  }
};

struct RunState {
  RunState(Console& console_, std::function<int32_t()> secondsOfDay_)
      : console(console_), secondsOfDay(std::move(secondsOfDay_)) {}

  RunSettings settings;
  RandomStream random;
  Console& console;
  std::function<int32_t()> secondsOfDay;  // wall clock: seconds since midnight
  int32_t RunClock = 0;
  EngineKind engine = EngineKind::fast;  // which engine computes the dynamics

  ResultFiles files;
  InputFiles inputs;
  std::string LineBuffer = std::string(512, ' ');  // last line read from an input file

  SpeciesPool pool;
  MainlandMatrix mainland;

  // Per set.
  CellGrid grid;
  HabitatGrid habitat;
  SampleLayout layout;
  float HabitatResponse = 0.0f;
  int32_t SuperTerms = 0;
  CycleCounters lastCycle;
};

}  // namespace varokin
