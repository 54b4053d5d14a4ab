// The options of a scripted run: what the opening questions of the console
// program would ask, and how the parameter sets are seeded and chosen.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/engine_kind.h"

namespace varokin {

struct RunOptions {
  std::string params;            // batch file or parameter table
  std::string outDir = ".";      // result files go here; created if missing
  std::string ending;            // file name ending; the file stem of params when not given
  char source = 'g';             // g: generated; m, o: rank-order distributions from a file
  std::string distribution;      // the distribution file (sources m and o)
  bool bodyWeights = false;      // the distribution file carries body weights
  std::string matrix;            // the mainland matrix file
  bool initial = false;          // print the initial species distribution
  bool gridFile = false;         // write the Grid file
  bool noTables = false;         // leave out the tidy tables (outDir/tables)
  std::optional<uint32_t> seed;  // the run's seed; from the clock when not given
  EngineKind engine = EngineKind::fast;
  std::vector<int32_t> sets;  // numbers (from 1) of the sets to run, ascending; empty: all
  bool oneStream = false;     // one random stream through all sets, as the console program
  // A sweep: every chosen set runs `replicates` times, each replicate in its
  // own stream. The tasks (set, replicate) are numbered from 1, set-major.
  int32_t replicates = 1;
  int32_t jobs = 1;             // tasks run at once, each in a process of its own; 0: one per core
  std::optional<int32_t> task;  // run this task alone into outDir as a part folder (varokin merge joins parts)
  // --task A-B: run tasks A to B, `jobs` at once, each alone into its part
  // folder outDir/task-I.
  std::optional<std::pair<int32_t, int32_t>> taskRange;
  // The task's part is joined by the run that started it (its folder in
  // .varokin-tasks): it keeps no journal and forces nothing to the disk,
  // since the run's own journal records what is complete.
  bool partOfRun = false;
  bool resume = false;              // go on with the run whose journal is in outDir
  bool force = false;               // overwrite the results of another run in outDir
  bool report = false;              // write outDir/report.html after the run
  std::string program = "varokin";  // the program as invoked, for the commands that messages name
};

}  // namespace varokin
