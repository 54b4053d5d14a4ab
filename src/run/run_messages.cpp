/*
 * Words what a scripted run has to say about its tasks, each message as one line of text. Most
 * methods build their line from the plan and the arguments and only return it; Say puts the prefix
 * before it and writes it, and the two Report methods do both and return the matching RunEnd. The
 * plan is held by reference and must outlive the object. Tasks are named by their own number in a
 * sweep and otherwise by index, their place in the run counted from 1.
 */
#include "run/run_messages.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <new>

#include "base/program_end.h"
#include "io/console.h"
#include "io/shown_text.h"
#include "io/text_field.h"
#include "io/text_file.h"
#include "run/journal/resume_command.h"
#include "run/stop_signals.h"
#include "run/sweep/part_merge.h"
#include "run/sweep/task_part.h"
#include "session/output_file_name.h"
#include "session/result_file_opening.h"

namespace varokin {

namespace {

// Characters of one line of a failure's message shown (the longest, a line
// of an input file echoed, has 512).
constexpr size_t kShownLine = 512;

}  // namespace

// With lines = 2, the lines "Error while reading data:", a blank one and "x y" give "Error while
// reading data: x y"; with lines = 1 only "x y" is left.
std::string OneLine(const Failure& failure, size_t lines) {
  std::vector<std::string> kept;
  for (const MessageLine& line : failure.Lines()) {
    if (std::string text(Trimmed(line.text)); !text.empty()) kept.push_back(ShownText(text, kShownLine));
  }
  // Drops from the front, since the last lines are the ones wanted. The size test keeps the end
  // iterator from being moved to before the beginning.
  if (kept.size() > lines) kept.erase(kept.begin(), kept.end() - static_cast<std::ptrdiff_t>(lines));
  std::string message;
  for (const std::string& text : kept) message += (message.empty() ? "" : message.back() == ':' ? " " : "; ") + text;
  return message;
}

// Any started megabyte counts: 1048576 bytes give "1", 1048577 give "2", and 0 gives "0".
std::string Megabytes(double bytes) { return std::to_string(static_cast<int64_t>(std::ceil(bytes / 1048576.0))); }

void Say(std::ostream& err, const std::string& line) {
  err << "varokin run: " << line << "\n";
  err.flush();
}

// Sorts the failure by rethrowing it and catching it by type. The pointer must hold an exception,
// since rethrowing a null one is undefined; a type without a handler here leaves the method as it
// came.
std::string RunMessages::StopReason(std::exception_ptr stopped, const SetStage& stage) const {
  // Made before the rethrow because two handlers fall back on it: a Failure whose message is
  // empty, and ProgramEnd, whose handler reads nothing from the exception.
  std::string silent = "stopped without a message while " + stage.Doing();
  // An error of 0 means no system reason is known, and the text then stays without one.
  const auto withReason = [](std::string text, int error) {
    if (error != 0) text += ": " + std::string(std::strerror(error));
    return text;
  };
  const std::filesystem::path folder(plan_.options.outDir);
  try {
    std::rethrow_exception(std::move(stopped));
  } catch (const WriteFailure& failure) {
    // The result file is named by its path, as the run makes the name.
    const std::string name = OutputFileName(failure.stem, Padded(plan_.options.ending, 50));
    return withReason("cannot write to result file " + (folder / name).string(), failure.error);
  } catch (const ResultFileNotOpened& failure) {
    // Without a system error, the failure's own message is the reason; otherwise the path and the
    // system's text are.
    if (failure.error == 0) return OneLine(failure);
    return withReason("cannot create the result file " + (folder / failure.name).string(), failure.error);
  } catch (const ConsoleClosed&) {
    return "the set asked a question that a scripted run cannot answer";
  } catch (const Failure& failure) {
    const std::string message = OneLine(failure);
    return message.empty() ? silent : message;
  } catch (const ProgramEnd&) {
    return silent;
  } catch (const std::bad_alloc&) {
    return "not enough memory for the arrays of this parameter set";
  }
}

std::string RunMessages::SetPlace(const SetIdentity& set) const {
  std::string place = plan_.options.params + (plan_.batchFile ? " line " + std::to_string(set.number + 1)
                                                              : " row " + std::to_string(set.number));
  if (!set.label.empty()) place += ", label '" + ShownText(set.label) + "'";
  return place;
}

// The total is the whole plan's taskCount, also when this run has only some of the tasks;
// RunStopped and GoingOn count plan_.tasks instead.
std::string RunMessages::TaskName(const SweepTask& task, int32_t index) const {
  const std::string place = SetPlace(plan_.IdentityOf(task));
  const std::string of = " of " + std::to_string(plan_.taskCount);
  if (!plan_.Sweep()) return "set " + std::to_string(index) + of + " (" + place + ")";
  return "task " + std::to_string(task.number) + of + " (set " + std::to_string(task.set->number) + ", replicate " +
         std::to_string(task.replicate) + "; " + place + ")";
}

std::string RunMessages::ShortName(const SweepTask& task, int32_t index) const {
  const std::string of = " of " + std::to_string(plan_.taskCount);
  return plan_.Sweep() ? "task " + std::to_string(task.number) + of : "set " + std::to_string(index) + of;
}

std::optional<std::string> RunMessages::RichnessVerdict(const SweepTask& task, int32_t index,
                                                        const SetOutcome& outcome) const {
  if (!outcome.richness) return std::nullopt;
  const RichnessTrend& trend = *outcome.richness;
  const std::string atEnd = std::to_string(outcome.speciesAlive) + " species at the end; ";
  const std::string line = ShortName(task, index) + ": ";
  constexpr const char* kWarning = ": run longer, raise IndFac";
  // Handled before the numbers are formatted, since this line gives the count of progress reports
  // and leaves out change and spread.
  if (trend.verdict == RichnessTrend::Verdict::notJudged) {
    const std::string reports = trend.progressReports == 1 ? " progress report, " : " progress reports, ";
    return line + "warning: richness not judged (" + atEnd + std::to_string(trend.progressReports) + reports +
           std::to_string(kJudgedReports) + " needed)" + kWarning;
  }
  char numbers[96];
  // The sign is always printed, to tell a rise from a fall: a change of 2.34 with spread 1.06
  // reads "a change of +2.3 species, spread 1.1". snprintf cuts a text too long for the buffer
  // instead of writing past it.
  std::snprintf(numbers, sizeof numbers, "a change of %+.1f species, spread %.1f", trend.change, trend.spread);
  const std::string measured = " (" + atEnd + "over the last two thirds of the progress reports " + numbers + ")";
  switch (trend.verdict) {
    case RichnessTrend::Verdict::stillRising:
      return line + "warning: richness still rising" + measured + kWarning;
    case RichnessTrend::Verdict::stillFalling:
      return line + "warning: richness still falling" + measured + kWarning;
    // Takes every verdict not named above, so one newly added to the enum would be reported as
    // levelled off until it has a case of its own.
    default:
      return line + "richness levelled off" + measured;
  }
}

std::string RunMessages::Unit(int32_t count) const {
  const std::string unit = plan_.Sweep() ? "task" : "set";
  return count == 1 ? unit : unit + "s";
}

std::string RunMessages::TaskStarting(const SweepTask& task, int32_t index, bool replay) const {
  return TaskName(task, index) + ", stream seed " +
         std::to_string(static_cast<uint32_t>(plan_.IdentityOf(task).streamSeed)) +
         (plan_.options.oneStream ? " (one stream for all sets)" : "") +
         (replay ? ", run again without writing to bring the stream to where the run stopped" : "");
}

// The ending depends on what is left on the disk. A part folder keeps nothing of its task;
// elsewhere index - 1 is taken as the number of complete tasks, so index 4 says that 3 are held.
// That count is right only if the tasks are written in order and the first failure ends the run.
std::string RunMessages::TaskFailed(const SweepTask& task, int32_t index, const std::string& why) const {
  const std::string line = TaskName(task, index) + " failed: " + why;
  if (plan_.options.task) return line + "; the part folder holds none of its lines and no " + kPartInfoName;
  const std::string unit = plan_.Sweep() ? "task" : "set";
  if (index == 1)
    return line + "; the result files hold no " + unit + " (the lines of the failed " + unit + " were removed)";
  return line + "; the result files hold the " + std::to_string(index - 1) + " " + unit + (index == 2 ? "" : "s") +
         " before it, complete (the lines of the failed " + unit + " were removed)";
}

std::string RunMessages::RunStopped(int signal, int32_t complete) const {
  const auto count = static_cast<int32_t>(plan_.tasks.size());
  return std::string("stopped by ") + StopSignalName(signal) + "; the result files hold the first " +
         std::to_string(complete) + " of " + std::to_string(count) + " " + Unit(count) +
         ", complete; to go on: " + ResumeCommand(plan_.options);
}

std::string RunMessages::StreamNotReached(int32_t complete) const {
  return "the " + std::to_string(complete) +
         " complete sets, run again, did not bring the random stream to the state the journal holds; the result "
         "files were left as they were";
}

std::string RunMessages::GoingOn(int32_t complete) const {
  const auto tasks = static_cast<int32_t>(plan_.tasks.size());
  return "going on with the run in --out '" + plan_.options.outDir + "': " + std::to_string(complete) + " of " +
         std::to_string(tasks) + " " + Unit(tasks) + " complete";
}

// The range must be set, as it is read without a test. The number of tasks comes from the caller
// and is not worked out from the range, so the two can differ.
std::string RunMessages::PartsStarting(int32_t tasks, int32_t workers) const {
  const RunOptions& o = plan_.options;
  return std::to_string(tasks) + (tasks == 1 ? " task" : " tasks") + " (" + std::to_string(o.taskRange->first) + "-" +
         std::to_string(o.taskRange->second) + " of " + std::to_string(plan_.taskCount) + "), " +
         std::to_string(workers) + " at once, each into its part folder " + o.outDir + "/task-I";
}

std::string RunMessages::PartsFailed(int32_t tasks, const std::vector<int32_t>& failed) const {
  return std::to_string(failed.size()) + " of " + std::to_string(tasks) + " tasks failed (" +
         (failed.size() == 1 ? "task " : "tasks ") + NumberRanges(failed) +
         "); the other parts are complete; the same command runs the failed tasks again and keeps the complete parts";
}

// The total is the sum of the two arguments: 5 complete and 3 stopped read "5 of 8 parts
// complete". A task counted in neither does not appear.
std::string RunMessages::PartsStopped(int signal, int32_t complete, const std::vector<int32_t>& stopped) const {
  return std::string("stopped by ") + StopSignalName(signal) + "; " + std::to_string(complete) + " of " +
         std::to_string(complete + static_cast<int32_t>(stopped.size())) +
         " parts complete (stopped: " + (stopped.size() == 1 ? "task " : "tasks ") + NumberRanges(stopped) +
         "); to go on: " + ResumeCommand(plan_.options);
}

// Needs options.task, which is read here and in PartRedone without a test.
std::string RunMessages::PartComplete() const {
  return "task " + std::to_string(*plan_.options.task) + " is complete in --out '" + plan_.options.outDir + "' (" +
         kPartInfoName + " names every file as it is); nothing was changed";
}

std::string RunMessages::PartRedone(const std::string& why) const {
  return "the part in --out '" + plan_.options.outDir + "' is not complete (" + why + "): task " +
         std::to_string(*plan_.options.task) + " runs again";
}

std::string RunMessages::WorkersStarting(int32_t tasks, int32_t workers) const {
  return std::to_string(tasks) + " tasks, " + std::to_string(workers) + " at once, each in a process of its own";
}

std::string RunMessages::TaskDone(const SweepTask& task, int32_t index, const std::string& at) const {
  return TaskName(task, index) + ", stream seed " +
         std::to_string(static_cast<uint32_t>(plan_.IdentityOf(task).streamSeed)) + ": done" +
         (at.empty() ? "" : " at " + at);
}

// Each figure is rounded up by itself, so they need not multiply out: 3 tasks of 1.5 MB read as
// about 5 MB in all and 2 MB each.
std::string RunMessages::WorkersFitMemory(int32_t wanted, double taskBytes, double availableBytes,
                                          int32_t workers) const {
  return std::to_string(wanted) + " tasks at once would need about " + Megabytes(taskBytes * wanted) +
         " MB of memory (" + Megabytes(taskBytes) + " MB each), " + Megabytes(availableBytes) +
         " MB are available: running " + std::to_string(workers) + " at once";
}

// The full line goes to err, but the RunEnd carries the bare reason, so that whoever receives it
// can name the task in its own words without saying it twice.
RunEnd RunMessages::ReportTaskFailed(std::ostream& err, const SweepTask& task, int32_t index,
                                     const std::string& why) const {
  Say(err, TaskFailed(task, index, why));
  return RunEnd{1, why, {}};
}

RunEnd RunMessages::ReportStopped(std::ostream& err, int signal, int32_t complete) const {
  Say(err, RunStopped(signal, complete));
  // As with a failed task, why is kept short: the count of complete tasks and the command to go on
  // are only in the line on err.
  return RunEnd{StoppedStatus(signal), std::string("stopped by ") + StopSignalName(signal), {}};
}

}  // namespace varokin
