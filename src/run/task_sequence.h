// The tasks of a scripted run run one after the other in this process, each
// set prepared as its stream and the distribution file require, its results
// written in every form at once and the task taken as complete only once
// they are on the disk. A one-stream run that goes on from its journal runs
// its complete sets again first, writing nothing, to bring the stream to
// where the run stopped.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "run/distribution_cursor.h"
#include "run/plan/run_plan.h"
#include "run/run_end.h"
#include "run/run_files.h"
#include "run/run_messages.h"
#include "run/set_progress.h"
#include "run/set_stage.h"
#include "session/run_state.h"

namespace varokin {

class TaskSequence {
 public:
  // opening: the settings after the opening answers, before the first set.
  TaskSequence(const RunPlan& plan, const RunMessages& messages, RunState& state, DistributionCursor& cursor,
               RunFiles& files, SetStage& stage, const RunParameters& opening, std::ostream& err,
               const ProgressStyle& style);

  // Runs the tasks after the `done` ones complete before (in one stream
  // those run again first; the stream must then stand at resumedSeed).
  RunEnd Run(int32_t done, std::optional<int32_t> resumedSeed);

 private:
  // replay: the task ran before the run stopped and runs again, writing
  // nothing, to bring the one random stream to where the run stopped. The
  // line on the richness of the whole grid is said and added to notes.
  void RunTask(const SweepTask& task, int32_t index, bool replay, std::vector<std::string>& notes);
  // The set's settings: in one stream, the set follows the sets before it
  // as in the console program; otherwise it starts from the opening answers
  // with the random stream of its replicate, so that it runs alike in the
  // whole batch and alone.
  void PrepareSet(const ParameterSet& set, int32_t replicate);

  const RunPlan& plan_;
  const RunMessages& messages_;
  RunState& state_;
  DistributionCursor& cursor_;
  RunFiles& files_;
  SetStage& stage_;
  const RunParameters& opening_;
  std::ostream& err_;
  const ProgressStyle& style_;
};

}  // namespace varokin
