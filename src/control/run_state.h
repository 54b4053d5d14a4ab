// The run state: everything a program run works on (settings, the random
// stream, the console, the files, the species pool, the grids and the sample
// layout), created by the driver and handed by reference to every stage.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/cell_grid.h"
#include "base/cycle_counters.h"
#include "base/engine_kind.h"
#include "base/habitat_grid.h"
#include "base/mainland_matrix.h"
#include "base/random_stream.h"
#include "base/run_settings.h"
#include "base/sample_layout.h"
#include "base/species_pool.h"
#include "io/console.h"
#include "io/text_file.h"
#include "results/result_files.h"

namespace varokin {

struct InputFiles {
  InputFile batch;
  InputFile distribution;  // rank-order distributions (sources "m", "o")
  InputFile matrix;        // mainland matrix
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
