// The lines a scripted run writes on standard error about its sets and
// tasks (each begins "varokin run: "), and the one-line reason of a set
// that stopped, made from the failure that stopped it.
#pragma once

#include <cstdint>
#include <exception>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "base/set_identity.h"
#include "io/failure.h"
#include "results/set_recorder.h"
#include "run/plan/run_plan.h"
#include "run/run_end.h"
#include "run/set_stage.h"

namespace varokin {

// The lines of a failure's message in one line: the last `lines` of them
// that hold more than blanks, each trimmed (control characters escaped),
// joined by "; " (or by a blank after a line that ends in a colon, which
// introduces the next: "Error while reading data: <the line>"). Empty when
// the failure has no message.
std::string OneLine(const Failure& failure, size_t lines = 1);

// Bytes as the messages name them: megabytes, rounded up ("12").
std::string Megabytes(double bytes);

class RunMessages {
 public:
  explicit RunMessages(const RunPlan& plan) : plan_(plan) {}

  // Why the set stopped, in one line, for the exception `stopped` (a
  // Failure or std::bad_alloc; any other exception goes on): the failure's
  // message, the run's own words for a result file that cannot be opened or
  // written or a question asked, or, without a message, what the set was
  // doing.
  std::string StopReason(std::exception_ptr stopped, const SetStage& stage) const;

  // Where a set stands in the parameter file: "b.txt line 3", "p.csv row 2,
  // label 'wet'" (the label's control characters escaped, a long one cut).
  std::string SetPlace(const SetIdentity& set) const;
  // "set 2 of 3 (p.csv row 2, label 'wet')", "task 5 of 12 (set 2, replicate
  // 1; p.csv row 2)"; index: the set's place among the run's sets.
  std::string TaskName(const SweepTask& task, int32_t index) const;
  // "set 2 of 3", "task 5 of 12": the start of the lines said during a task.
  std::string ShortName(const SweepTask& task, int32_t index) const;
  // "set", "sets", "task" or "tasks".
  std::string Unit(int32_t count) const;

  // The lines, without "varokin run: " and the line end.
  // A task begins; replay: it runs again only to bring the one stream on.
  std::string TaskStarting(const SweepTask& task, int32_t index, bool replay) const;
  // A task failed; the files hold the tasks before it.
  std::string TaskFailed(const SweepTask& task, int32_t index, const std::string& why) const;
  // The run was stopped by signal after `complete` of its tasks.
  std::string RunStopped(int signal, int32_t complete) const;
  // A one-stream run going on did not reach the stream its journal holds.
  std::string StreamNotReached(int32_t complete) const;
  // The run goes on from its journal with `complete` tasks done.
  std::string GoingOn(int32_t complete) const;
  // A range of tasks (--task A-B): how many run at once, each into its
  // part folder; the tasks that failed; a stop with `complete` parts done
  // and the tasks that were stopped.
  std::string PartsStarting(int32_t tasks, int32_t workers) const;
  std::string PartsFailed(int32_t tasks, const std::vector<int32_t>& failed) const;
  std::string PartsStopped(int signal, int32_t complete, const std::vector<int32_t>& stopped) const;
  // A part folder (--task) holds the complete part of its task already; or
  // a part of its task whose files are not those its part.json names (why).
  std::string PartComplete() const;
  std::string PartRedone(const std::string& why) const;
  // The worker route: how many tasks run at once, each task done, and why
  // fewer run at once than asked.
  std::string WorkersStarting(int32_t tasks, int32_t workers) const;
  std::string TaskDone(const SweepTask& task, int32_t index, const std::string& at) const;
  std::string WorkersFitMemory(int32_t wanted, double taskBytes, double availableBytes, int32_t workers) const;
  // Whether the whole grid's richness levelled off by the end of the task's
  // dynamics (docs/equilibrium.md), with a warning when it did not; nothing
  // when the dynamics did not run.
  std::optional<std::string> RichnessVerdict(const SweepTask& task, int32_t index, const SetOutcome& outcome) const;

  // Says on err that the task failed and why: status 1.
  RunEnd ReportTaskFailed(std::ostream& err, const SweepTask& task, int32_t index, const std::string& why) const;
  // Says on err that a signal stopped the run after `complete` tasks, and
  // how to go on: status 128 + the signal's number.
  RunEnd ReportStopped(std::ostream& err, int signal, int32_t complete) const;

 private:
  const RunPlan& plan_;
};

// Writes "varokin run: <line>" and a line end to err, flushed.
void Say(std::ostream& err, const std::string& line);

}  // namespace varokin
