// The pieces of a scripted run set up for testing one of them: options that
// write into a fresh result folder, the parameter sets of a batch file
// written beside it, the run's plan and texts, its run state on a console
// that keeps nothing, its files, its stage and its distribution cursor.
#pragma once

#include <functional>
#include <sstream>
#include <string>

#include "params/parameter_sets.h"
#include "run/distribution_cursor.h"
#include "run/plan/run_plan.h"
#include "run/run_console.h"
#include "run/run_files.h"
#include "run/run_messages.h"
#include "run/set_stage.h"
#include "session/run_state.h"
#include "support/temporary_directory.h"

namespace varokin::testing {

class RunRoom {
 public:
  // batch: the batch file b.txt; change: changes the options (out/ in the
  // directory, seed 3, ending "b") before the pieces are made.
  explicit RunRoom(const std::string& batch, const std::function<void(RunOptions&)>& change = {});
  RunRoom(const RunRoom&) = delete;
  RunRoom& operator=(const RunRoom&) = delete;

  // A path in the directory, and the result folder.
  std::string Path(const std::string& name) const { return (directory / name).string(); }
  std::string Out() const { return options.outDir; }
  // The text of a file in the result folder ("CellsA.txt", "tables/sets.csv").
  std::string OutFile(const std::string& name) const;

  TemporaryDirectory directory{"varokin-room"};
  RunOptions options;
  ParameterSets sets;
  RunPlan plan;
  RunMessages messages{plan};
  RunConsole console;
  RunState state;
  RunFiles files;
  SetStage stage;
  DistributionCursor cursor;
  std::ostringstream err;

 private:
  static RunOptions OptionsIn(const TemporaryDirectory& directory, const std::string& batch,
                              const std::function<void(RunOptions&)>& change);
};

}  // namespace varokin::testing
