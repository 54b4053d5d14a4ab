// The run state: what lives for the whole program run (the parameters read
// so far and the settings of the current set, the random stream, the console
// and the clock, the files, the species pool and the mainland matrix),
// created by the driver. The data of one parameter set is a SetState, made
// and dropped by the pipeline.
#pragma once

#include <cstdint>
#include <functional>

#include "base/engine_kind.h"
#include "base/mainland_matrix.h"
#include "base/random_stream.h"
#include "base/run_settings.h"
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

// The wall clock and the time of start-up by it.
struct ProgramClock {
  std::function<int32_t()> secondsOfDay;  // seconds since midnight
  int32_t start = 0;                      // secondsOfDay at start-up
};

struct RunState {
  RunState(Console& console_, std::function<int32_t()> secondsOfDay)
      : console(console_), clock{std::move(secondsOfDay)} {}

  // What the readers fill: the opening answers, the assemblage line and the
  // set's columns. A column that a batch line does not give keeps the value
  // the last set left (session/pipeline.h).
  RunParameters parameters;
  // The current set's settings, derived from its parameters when the set has
  // been read; the stages read them, and the pipeline alone puts into them
  // what the stages return while the set runs.
  RunSettings settings;
  RandomStream random;
  Console& console;
  ProgramClock clock;
  EngineKind engine = EngineKind::fast;  // which engine computes the dynamics

  ResultFiles files;
  InputFiles inputs;

  SpeciesPool pool;
  MainlandMatrix mainland;
};

}  // namespace varokin
