/*
 * Works through the plan's tasks in order on one shared RunState: PrepareSet fills its parameters,
 * settings and random stream, then RunPipeline runs on them and reports to the recorders and
 * watchers. RunTask lets exceptions out and Run turns them into a RunEnd, so the first task that
 * stops or fails is the last one tried. Verdict lines gathered on the way travel in that RunEnd,
 * whatever the result.
 */
#include "run/task_sequence.h"

#include <algorithm>
#include <vector>

#include "console/batch_file.h"
#include "dynamics/observer_pair.h"
#include "params/set_columns.h"
#include "results/fixed_width_recorder.h"
#include "results/recorder_fan.h"
#include "run/plan/stream_seed.h"
#include "run/stage_marks.h"
#include "run/stop_signals.h"
#include "session/pipeline.h"

namespace varokin {

// Every argument is held by reference and must outlive this object. The opening settings must be a
// separate copy, not the parameters inside state, because PrepareSet overwrites those and restores
// them from here.
TaskSequence::TaskSequence(const RunPlan& plan, const RunMessages& messages, RunState& state,
                           DistributionCursor& cursor, RunFiles& files, SetStage& stage, const RunParameters& opening,
                           std::ostream& err, const ProgressStyle& style)
    : plan_(plan),
      messages_(messages),
      state_(state),
      cursor_(cursor),
      files_(files),
      stage_(stage),
      opening_(opening),
      err_(err),
      style_(style) {}

RunEnd TaskSequence::Run(int32_t done, std::optional<int32_t> resumedSeed) {
  const bool oneStream = plan_.options.oneStream;
  std::vector<std::string> notes;
  int32_t index = 0;
  for (const SweepTask& task : plan_.tasks) {
    ++index;
    const bool replay = index <= done;
    // Outside one stream a set's seed comes from its own numbers, so complete tasks can be
    // skipped; in one stream a later set depends on the draws before it.
    if (replay && !oneStream) continue;
    RunEnd end;
    try {
      StopSignals::StopIfAsked();
      RunTask(task, index, replay, notes);
    } catch (const StopRequested& stop) {
      // A stop during the replay still counts all the complete tasks: with done at 5 and a stop
      // before task 3, max(2, 5) reports 5.
      end = messages_.ReportStopped(err_, stop.signal, std::max(index - 1, done));
    } catch (...) {
      end = messages_.ReportTaskFailed(err_, task, index, messages_.StopReason(std::current_exception(), stage_));
    }
    if (end.status != 0) {
      end.notes = std::move(notes);
      return end;
    }
    // Passed once, between the last replayed task and the first new one, and not at all when done
    // is 0. A different seed here means the new tasks would continue from another point of the
    // stream, so the run ends with status 1 before any of them starts.
    if (replay && index == done) {
      if (state_.random.Seed() != resumedSeed) {
        Say(err_, messages_.StreamNotReached(done));
        return RunEnd{1, "", std::move(notes)};
      }
      files_.HoldBack(false, true);
    }
  }
  return RunEnd{0, "", std::move(notes)};
}

void TaskSequence::PrepareSet(const ParameterSet& set, int32_t replicate) {
  const RunOptions& o = plan_.options;
  RunParameters& s = state_.parameters;
  // In one stream the sets are numbered on from the last, as the console
  // program numbers them; otherwise each is numbered as in its file.
  int32_t number = state_.settings.ModelNo + 1;
  // The reset has to come before CopySetColumns, whose values it would wipe, and it keeps one
  // set's settings from carrying over into the next.
  if (!o.oneStream) {
    s = opening_;
    number = set.number;
    state_.pool = SpeciesPool{};
    // The seed depends on the set's number and replicate, not on the task's position in the plan,
    // and o.seed must hold a value here.
    state_.random.SetSeed(SetStreamSeed(*o.seed, static_cast<uint32_t>(set.number), static_cast<uint32_t>(replicate)));
  }
  if (plan_.FileSource()) {
    // A later replicate reads the set's distribution again: the file is
    // read afresh up to it, as a run of the set alone reads it.
    if (replicate > 1 && !cursor_.Restart(o.distribution, plan_.AssemblageFile()))
      throw Failure("cannot open the distribution file " + o.distribution);
    cursor_.MoveTo(set.number, s);
  }
  // A mark names the step about to begin, since Run hands stage_ to StopReason when something
  // throws.
  stage_.Reached("reading and checking the set");
  if (o.oneStream && plan_.batchFile) {
    state_.settings =
        NextBatchSet(state_.console, state_.inputs.batch, state_.clock, state_.files.succession, s, number);
  } else {
    CopySetColumns(set.parameters, s);
    state_.settings = CompleteBatchSet(state_.console, state_.clock, state_.files.succession, s, number);
  }
  stage_.Reached("reading the distribution and allocating the set's arrays");
}

void TaskSequence::RunTask(const SweepTask& task, int32_t index, bool replay, std::vector<std::string>& notes) {
  const bool sweep = plan_.Sweep();
  Say(err_, messages_.TaskStarting(task, index, replay));
  SetProgress progress(err_, style_, sweep ? task.number : index, plan_.taskCount, state_.settings, state_.pool,
                       sweep ? "task" : "set");
  // The recorders of the set, one for every form its results are written in.
  FixedWidthRecorder fixedWidth(state_.files);
  StageMarks stages(stage_);
  // The fan is given bare pointers to these locals, so they are declared before it and destroyed
  // after it.
  std::vector<SetRecorder*> forms{&fixedWidth, &stages};
  if (TableRecorder* tables = files_.Tables()) forms.push_back(tables);
  RecorderFan recorders(std::move(forms));
  StopAtCycleEnd stopper;
  ObserverPair watchers(progress, stopper);
  try {
    PrepareSet(*task.set, task.replicate);
    recorders.SetIdentified(plan_.IdentityOf(task), task.set->parameters);
    const SetOutcome outcome = RunPipeline(state_, recorders, &watchers);
    std::optional<int32_t> streamSeed;
    // Taken after the pipeline has made its draws, at the same point where Run compares the seed
    // with resumedSeed.
    if (plan_.options.oneStream) streamSeed = state_.random.Seed();
    files_.TaskCompleted(CompletedTask{task.set->number, task.replicate}, replay, streamSeed);
    if (plan_.FileSource()) cursor_.DistributionRead();
    progress.Close();
    if (const std::optional<std::string> verdict = messages_.RichnessVerdict(task, index, outcome);
        verdict && !replay) {
      Say(err_, *verdict);
      notes.push_back(*verdict);
    }
  } catch (...) {
    // The bar ends before the line that says why the set stopped.
    progress.Close();
    // An exception thrown after the Close in the try block leads to a second Close, which must
    // therefore be harmless. Rethrowing leaves it to Run to tell a stop from a failure.
    throw;
  }
}

}  // namespace varokin
