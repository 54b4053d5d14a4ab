#include "run/scripted_run.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <new>
#include <optional>
#include <sstream>

#include "base/program_end.h"
#include "base/set_identity.h"
#include "community/distribution_file.h"
#include "community/mainland_matrix.h"
#include "community/memory_budget.h"
#include "console/batch_file.h"
#include "dynamics/observer_pair.h"
#include "io/folder_lock.h"
#include "io/text_field.h"
#include "params/set_columns.h"
#include "results/data_package.h"
#include "results/fixed_width_recorder.h"
#include "results/recorder_fan.h"
#include "results/table_recorder.h"
#include "results/table_schema.h"
#include "run/console_log.h"
#include "run/distribution_cursor.h"
#include "run/journal/journal_keeper.h"
#include "run/journal/resume_command.h"
#include "run/journal/run_folder.h"
#include "run/plan/stream_seed.h"
#include "run/plan/sweep_tasks.h"
#include "run/stage_marks.h"
#include "run/stop_signals.h"
#include "run/sweep/task_part.h"
#include "run/sweep/task_workers.h"
#include "session/end_sequence.h"
#include "session/output_file_name.h"
#include "session/pipeline.h"
#include "session/result_file_opening.h"

namespace varokin {

namespace {

namespace fs = std::filesystem;

// A set cannot go on; the message says why.
struct SetStopped {
  std::string message;
};

bool FileSourceOption(const RunOptions& o) { return o.source == 'm' || o.source == 'o'; }

// An assemblage file is told by its name, as the console program tells it
// by the name typed (here the name without its directory).
bool AssemblageFile(const RunOptions& o) { return IsAssemblageName(fs::path(o.distribution).filename().string()); }

// The answers the console program asks for before the first set.
void SetOpeningAnswers(RunSettings& s, const RunOptions& o) {
  s.Ending = Padded(o.ending, 50);
  s.PrintInitial = o.initial ? YesNo::yes : YesNo::no;
  s.PrintGrid = o.gridFile ? YesNo::yes : YesNo::no;
  s.Source = o.source == 'm'   ? SpeciesSource::modelFile
             : o.source == 'o' ? SpeciesSource::otherFile
                               : SpeciesSource::generated;
  if (FileSourceOption(o)) s.BodyWeight = o.bodyWeights && !AssemblageFile(o) ? YesNo::yes : YesNo::no;
  s.BatchRun = YesNo::yes;
  s.InputName = Padded(o.params, 50);
}

// The grid side of the first set of the file that makes the mainland study,
// an "rmd" habitat's grid rescaled: the matrix is read once, for that grid,
// whichever sets run.
std::optional<int32_t> MainlandGridSide(const ParameterSets& sets) {
  for (const ParameterSet& set : sets.sets) {
    RunSettings p = set.settings;
    if (p.Succ != StudyMode::main) continue;
    BlankFracMAndRescaleRmdGrid(p);
    return p.Areal;
  }
  return std::nullopt;
}

class ScriptedRun {
 public:
  ScriptedRun(const RunOptions& o, const ParameterSets& sets, bool batchFile, std::ostream& err,
              const ProgressStyle& style)
      : o_(o),
        sets_(sets),
        batchFile_(batchFile),
        err_(err),
        style_(style),
        console_(noAnswers_, log_.Stream()),
        state_(console_, WallClockSecondsOfDay),
        chosen_(ChosenSets(o, sets)),
        tasks_(SweepTasks(chosen_, o.replicates)) {
    if (o.task) tasks_ = {tasks_.at(static_cast<size_t>(*o.task - 1))};
    taskCount_ = static_cast<int32_t>(chosen_.size()) * o.replicates;
    OpenCursor();
  }

  int Run(std::ostream& out);
  // Why the run stopped, when Run did not return 0.
  const std::string& StopMessage() const { return stopMessage_; }

 private:
  RunSettings OpeningSettings() const {
    RunSettings s;
    SetOpeningAnswers(s, o_);
    return s;
  }
  // Runs step; the message of a problem that stops it, or nothing.
  template <typename Step>
  std::optional<std::string> Stopped(Step step);
  std::string WriteFailureText(const WriteFailure& failure) const;
  static std::string TableFailureText(const TableWriteFailure& failure);

  void Open();
  // The tables folder with its header rows and datapackage.json.
  void OpenTables();
  template <typename Opening>
  void OpenResultFiles(Opening opening);
  void LoadMatrix();
  void CheckDistributions();
  // The distribution file's cursor, afresh at the start of the file.
  void OpenCursor();
  void PrepareSet(const ParameterSet& set, int32_t replicate);
  SetIdentity IdentityOf(const SweepTask& task) const;
  // A sweep numbers tasks (set, replicate); a run of one replicate per set
  // numbers its sets.
  bool Sweep() const { return o_.replicates > 1 || o_.task.has_value(); }
  // "set 2 of 3 (p.csv row 2, label 'wet')", "task 5 of 12 (set 2, replicate 1; p.csv row 2)".
  std::string TaskName(const SweepTask& task, int32_t index) const;
  // Runs the tasks one after the other in this process; the exit status.
  int RunHere();
  // replay: the task ran before the run stopped and runs again, writing
  // nothing, to bring the one random stream to where the run stopped.
  void RunTask(const SweepTask& task, int32_t index, bool replay);
  // Runs the tasks in `workers` processes at once; the exit status.
  int RunInWorkers(int32_t workers);
  // In a child process: the task alone, into its part folder.
  int RunTaskProcess(const SweepTask& task, const fs::path& folder) const;
  // Appends the task's lines from its part folder to the result files and tables.
  void JoinPart(const fs::path& folder);
  // The task's results are complete in the result files and tables: the one
  // moment a task counts as done, and the journal says so (unless the task
  // was only run again to bring the one stream on).
  void TaskCompleted(const SweepTask& task, bool replay = false);
  // The run was stopped by a signal after `complete` tasks: says how to go on.
  int ReportStop(const StopRequested& stop, int32_t complete);
  // "set", "sets", "task" or "tasks".
  std::string Unit(int32_t count) const;
  // How many tasks run at once: --jobs, lowered to what the memory holds.
  int32_t Workers();
  void ReportFailure(const SweepTask& task, int32_t index, const std::string& why);
  // Where a set stands in the parameter file: "b.txt line 3", "p.csv row 2, label 'wet'".
  std::string SetPlace(const SetIdentity& set) const;
  // The files of the run relative to the result directory, with their sizes now.
  std::vector<PartFile> OutputFiles() const;
  bool WritePart(std::string& problem) const;
  std::vector<std::string> ResultFileNames() const;
  // The sizes of the result files once the opening, or the last set, is
  // complete; a set that fails is cut off them again, so that the files
  // hold only complete sets.
  void NoteCompleteSizes();
  void CutToCompleteSets(const std::vector<std::string>& names) const;
  // The result file names this run may write, and its tables, as paths below
  // the result folder.
  std::vector<std::string> WritableFiles() const;
  // The result files and tables made so far, as paths below the result folder.
  std::vector<std::string> JournalFiles() const;
  // The folder checked, the journal begun (or the files cut back to the one
  // the run goes on from): a message when the run ends here, with its status.
  std::optional<std::pair<int, std::string>> PrepareFolder();
  // Result files and tables write nothing while held back.
  void HoldBack(bool hold);

  const RunOptions& o_;
  const ParameterSets& sets_;
  const bool batchFile_;
  std::ostream& err_;
  const ProgressStyle& style_;
  ConsoleLog log_;
  std::istringstream noAnswers_;  // a scripted run asks nothing
  Console console_;
  RunState state_;
  std::vector<const ParameterSet*> chosen_;
  std::vector<SweepTask> tasks_;  // the tasks this process runs, in order
  int32_t taskCount_ = 0;         // of the whole run
  std::optional<DistributionCursor> cursor_;
  std::vector<PartFile> headings_;  // the files after the opening: their headings
  std::string stopMessage_;
  std::map<std::string, uintmax_t> completeSizes_;
  RunSettings opening_;                  // the settings after the opening answers, before the first set
  std::optional<TableRecorder> tables_;  // unless --no-tables
  std::optional<JournalKeeper> journal_;
  FolderLock folderLock_;              // the result folder, held while the run writes it
  std::optional<RunJournal> resumed_;  // the journal the run goes on from
  int32_t done_ = 0;                   // tasks complete before the run went on from its journal
};

template <typename Step>
std::optional<std::string> ScriptedRun::Stopped(Step step) {
  try {
    step();
    return std::nullopt;
  } catch (const ProgramEnd&) {
    return log_.Message();
  } catch (const WriteFailure& failure) {
    return WriteFailureText(failure);
  } catch (const TableWriteFailure& failure) {
    return TableFailureText(failure);
  } catch (const std::bad_alloc&) {
    return "not enough memory for the arrays of this parameter set";
  } catch (const ConsoleClosed&) {
    return "the set asked a question that a scripted run cannot answer";
  } catch (const JournalFailure& failure) {
    return failure.message;
  }
}

std::string ScriptedRun::WriteFailureText(const WriteFailure& failure) const {
  const fs::path name = fs::path(o_.outDir) / OutputFileName(failure.stem, state_.settings.Ending);
  std::string text = "cannot write to result file " + name.string();
  if (failure.error != 0) text += ": " + std::string(std::strerror(failure.error));
  return text;
}

std::string ScriptedRun::TableFailureText(const TableWriteFailure& failure) {
  std::string text = "cannot write to table file " + failure.file;
  if (failure.error != 0) text += ": " + std::string(std::strerror(failure.error));
  return text;
}

void ScriptedRun::OpenTables() {
  tables_.emplace(fs::path(o_.outDir) / "tables", o_.engine, resumed_.has_value());
  if (resumed_) tables_->HoldBack(true);
}

// The opening: the result files with their headings, the distribution file
// (an assemblage file's first line read) and, for a one-stream batch file,
// the batch file past its header, as the console program opens them.
void ScriptedRun::Open() {
  RunSettings& s = state_.settings;
  OpenResultFiles([this, &s] {
    OpenDistributionResultFile(console_, s, state_.files);
    if (s.PrintGrid == YesNo::yes) OpenGridResultFile(console_, s, state_.files);
  });
  if (FileSourceOption(o_)) {
    log_.StageReached("reading the title line of the assemblage file " + o_.distribution);
    if (!cursor_->Open(o_.distribution, AssemblageFile(o_))) {
      console_.Line("cannot open the distribution file " + o_.distribution);
      FinalEnd();
    }
  }
  if (o_.oneStream && batchFile_) {
    std::string header;
    if (!state_.inputs.batch.Open(o_.params) || !state_.inputs.batch.ReadLine(header)) {
      console_.Line("cannot read the batch file " + o_.params);
      FinalEnd();
    }
  }
  OpenResultFiles([this, &s] { OpenSetResultFiles(console_, s, state_.files); });
  // The console program opens the Succession file (which has no headings)
  // at its first set; here it opens with the others, so that every result
  // file is there before any set runs, whichever process runs the sets.
  OpenResultFiles([this, &s] { OpenResultFile(console_, s.Ending, state_.files.succession, "Succession"); });
  s.ModelNo = 0;
}

// The console program names a result file it cannot open; the reason the
// system gives is added here.
template <typename Opening>
void ScriptedRun::OpenResultFiles(Opening opening) {
  log_.StageReached("opening the result files");
  errno = 0;
  try {
    opening();
  } catch (const ProgramEnd&) {
    const int error = errno;
    const std::string message = log_.Message();
    const std::string prefix = "Error while opening file ";
    if (error != 0 && message.rfind(prefix, 0) == 0)
      console_.Line("cannot create the result file " + (fs::path(o_.outDir) / message.substr(prefix.size())).string() +
                    ": " + std::strerror(error));
    throw;
  }
}

// The mainland matrix, when a chosen set makes the mainland study.
void ScriptedRun::LoadMatrix() {
  const bool needed = std::any_of(chosen_.begin(), chosen_.end(),
                                  [](const ParameterSet* set) { return set->settings.Succ == StudyMode::main; });
  const std::optional<int32_t> areal = MainlandGridSide(sets_);
  if (!needed || !areal) return;
  log_.StageReached("reading the matrix file " + o_.matrix);
  if (!state_.inputs.matrix.Open(o_.matrix)) {
    console_.Line("cannot open the matrix file " + o_.matrix);
    FinalEnd();
  }
  try {
    ReadMainlandMatrix(*areal, console_, state_.inputs.matrix, state_.mainland);
  } catch (const ProgramEnd&) {
    // The console program names the end of the matrix file as the end of a
    // batch file.
    if (log_.Message() == "End of batch file reached")
      console_.Line("the matrix file " + o_.matrix + " has fewer rows than the grid has (Areal " +
                    std::to_string(*areal) + ")");
    throw;
  }
}

// Every chosen set's distribution read once, aside, before any set runs, so
// that a distribution file that runs out or holds no species stops the run
// before its first set.
void ScriptedRun::CheckDistributions() {
  if (!FileSourceOption(o_)) return;
  InputFile file;
  ConsoleLog log;
  std::istringstream none;
  Console console(none, log.Stream());
  DistributionCursor cursor(file, console, state_.settings);
  std::string where;
  const std::optional<std::string> problem = Stopped([&] {
    log.StageReached("reading its title line");
    if (!cursor.Open(o_.distribution, AssemblageFile(o_))) FinalEnd();
    RunSettings scratch;
    for (const ParameterSet* set : chosen_) {
      where = "set " + std::to_string(set->number) + ": ";
      log.StageReached("reading its distribution");
      cursor.MoveTo(set->number, scratch);
      cursor.ReadDistributionAside();
    }
  });
  if (!problem) return;
  // The console program names the end of an assemblage file as the end of
  // a batch file.
  std::string message = log.Message(3);
  if (message == "End of batch file reached") message = "the file has no further assemblage line";
  console_.Line("the distribution file " + o_.distribution + ", " + where + message);
  FinalEnd();
}

void ScriptedRun::OpenCursor() { cursor_.emplace(state_.inputs.distribution, console_, OpeningSettings()); }

// The set's settings: in one stream, the set follows the sets before it as
// in the console program; otherwise it starts from the opening answers with
// the random stream of its replicate, so that it runs alike in the whole
// batch and alone.
void ScriptedRun::PrepareSet(const ParameterSet& set, int32_t replicate) {
  RunSettings& s = state_.settings;
  if (!o_.oneStream) {
    s = opening_;
    s.ModelNo = set.number - 1;
    state_.pool = SpeciesPool{};
    state_.random.SetSeed(SetStreamSeed(*o_.seed, static_cast<uint32_t>(set.number), static_cast<uint32_t>(replicate)));
  }
  if (FileSourceOption(o_)) {
    // A later replicate reads the set's distribution again: the file is
    // read afresh up to it, as a run of the set alone reads it.
    if (replicate > 1) {
      state_.inputs.distribution.Close();
      OpenCursor();
      if (!cursor_->Open(o_.distribution, AssemblageFile(o_))) {
        console_.Line("cannot open the distribution file " + o_.distribution);
        FinalEnd();
      }
    }
    cursor_->MoveTo(set.number, s);
  }
  log_.StageReached("reading and checking the set");
  if (o_.oneStream && batchFile_) {
    NextBatchSet(console_, state_.inputs.batch, state_.clock, state_.files.succession, s);
  } else {
    CopySetColumns(set.settings, s);
    CompleteBatchSet(console_, state_.clock, state_.files.succession, s);
  }
  log_.StageReached("reading the distribution and allocating the set's arrays");
}

SetIdentity ScriptedRun::IdentityOf(const SweepTask& task) const {
  const ParameterSet& set = *task.set;
  const int32_t seed =
      o_.oneStream ? static_cast<int32_t>(*o_.seed)
                   : SetStreamSeed(*o_.seed, static_cast<uint32_t>(set.number), static_cast<uint32_t>(task.replicate));
  return SetIdentity{set.number, task.replicate, set.label, seed, o_.replicates};
}

std::string ScriptedRun::TaskName(const SweepTask& task, int32_t index) const {
  const std::string place = SetPlace(IdentityOf(task));
  if (!Sweep()) return "set " + std::to_string(index) + " of " + std::to_string(taskCount_) + " (" + place + ")";
  return "task " + std::to_string(task.number) + " of " + std::to_string(taskCount_) + " (set " +
         std::to_string(task.set->number) + ", replicate " + std::to_string(task.replicate) + "; " + place + ")";
}

void ScriptedRun::TaskCompleted(const SweepTask& task, bool replay) {
  FlushResultFiles(state_.files);
  if (journal_ && !replay) {
    std::optional<int32_t> streamSeed;
    if (o_.oneStream) streamSeed = state_.random.Seed();
    journal_->TaskCompleted(CompletedTask{task.set->number, task.replicate}, JournalFiles(), streamSeed);
  }
  NoteCompleteSizes();
  if (tables_) tables_->MarkSetsComplete();
}

void ScriptedRun::RunTask(const SweepTask& task, int32_t index, bool replay) {
  const SetIdentity identity = IdentityOf(task);
  err_ << "varokin run: " << TaskName(task, index) << ", stream seed " << static_cast<uint32_t>(identity.streamSeed)
       << (o_.oneStream ? " (one stream for all sets)" : "")
       << (replay ? ", run again without writing to bring the stream to where the run stopped" : "") << "\n";
  SetProgress progress(err_, style_, Sweep() ? task.number : index, taskCount_, state_.settings, state_.pool,
                       Sweep() ? "task" : "set");
  // The recorders of the set, one for every form its results are written in.
  FixedWidthRecorder fixedWidth(state_.files);
  StageMarks stages(log_);
  std::vector<SetRecorder*> forms{&fixedWidth, &stages};
  if (tables_) forms.push_back(&*tables_);
  RecorderFan recorders(std::move(forms));
  StopAtCycleEnd stopper;
  ObserverPair watchers(progress, stopper);
  std::optional<std::string> problem;
  try {
    problem = Stopped([&] {
      PrepareSet(*task.set, task.replicate);
      recorders.SetIdentified(identity, task.set->settings);
      RunPipeline(state_, recorders, &watchers);
      TaskCompleted(task, replay);
      if (FileSourceOption(o_)) cursor_->DistributionRead();
    });
  } catch (const StopRequested&) {
    progress.Close();
    throw;
  }
  progress.Close();
  if (problem) throw SetStopped{*problem};
}

void ScriptedRun::ReportFailure(const SweepTask& task, int32_t index, const std::string& why) {
  stopMessage_ = why;
  const std::string unit = Sweep() ? "task" : "set";
  err_ << "varokin run: " << TaskName(task, index) << " failed: " << why;
  if (o_.task) {
    err_ << "; the part folder holds none of its lines and no " << kPartInfoName << "\n";
  } else {
    err_ << "; the result files hold the " << (index - 1) << " " << unit << (index == 2 ? "" : "s")
         << " before it, complete (the lines of the failed " << unit << " were removed)\n";
  }
}

int ScriptedRun::RunHere() {
  int32_t index = 0;
  for (const SweepTask& task : tasks_) {
    ++index;
    const bool replay = index <= done_;
    if (replay && !o_.oneStream) continue;
    try {
      StopSignals::StopIfAsked();
      RunTask(task, index, replay);
    } catch (const SetStopped& stopped) {
      ReportFailure(task, index, stopped.message);
      return 1;
    } catch (const StopRequested& stop) {
      return ReportStop(stop, std::max(index - 1, done_));
    }
    if (replay && index == done_) {
      if (state_.random.Seed() != resumed_->streamSeed) {
        err_ << "varokin run: the " << done_ << " complete sets, run again, did not bring the random stream to "
             << "the state the journal holds; the result files were left as they were\n";
        return 1;
      }
      HoldBack(false);
    }
  }
  return 0;
}

std::string ScriptedRun::Unit(int32_t count) const {
  const std::string unit = Sweep() ? "task" : "set";
  return count == 1 ? unit : unit + "s";
}

int ScriptedRun::ReportStop(const StopRequested& stop, int32_t complete) {
  const auto count = static_cast<int32_t>(tasks_.size());
  err_ << "varokin run: stopped by " << StopSignalName(stop.signal) << "; the result files hold the first " << complete
       << " of " << count << " " << Unit(count) << ", complete; to go on: " << ResumeCommand(o_) << "\n";
  stopMessage_ = std::string("stopped by ") + StopSignalName(stop.signal);
  return StoppedStatus(stop.signal);
}

int32_t ScriptedRun::Workers() {
  const auto count = static_cast<int32_t>(tasks_.size());
  const int32_t wanted = std::min(o_.jobs == 0 ? UsableCores() : o_.jobs, count);
  if (wanted <= 1) return 1;
  double taskBytes = 0.0;
  for (const ParameterSet* set : chosen_) taskBytes = std::max(taskBytes, TaskMemoryBytes(*set));
  const double available = AvailableMemoryBytes();
  const int32_t workers = WorkersThatFit(wanted, taskBytes, available);
  if (workers < wanted) {
    auto megabytes = [](double bytes) { return std::to_string(static_cast<int64_t>(std::ceil(bytes / 1048576.0))); };
    err_ << "varokin run: " << wanted << " tasks at once would need about " << megabytes(taskBytes * wanted)
         << " MB of memory (" << megabytes(taskBytes) << " MB each), " << megabytes(available)
         << " MB are available: running " << workers << " at once\n";
  }
  return workers;
}

int ScriptedRun::RunTaskProcess(const SweepTask& task, const fs::path& folder) const {
  std::error_code error;
  fs::create_directories(folder, error);
  std::ofstream log(folder / "log.txt");
  std::ostringstream names;
  RunOptions alone = o_;
  alone.task = task.number;
  alone.jobs = 1;
  alone.outDir = folder.string();
  ProgressStyle quiet = style_;
  quiet.terminal = false;
  ScriptedRun run(alone, sets_, batchFile_, log, quiet);
  const int status = run.Run(names);
  if (status != 0) std::ofstream(folder / "stopped.txt") << run.StopMessage();
  return status;
}

void ScriptedRun::JoinPart(const fs::path& folder) {
  std::string problem;
  const std::optional<PartInfo> info = ReadPartInfo(folder, problem);
  if (!info) throw SetStopped{problem};
  std::map<std::string, std::string> lines;
  for (const PartFile& file : info->files) {
    std::string headings;
    if (!ReadPartFile(folder, file, headings, lines[file.name], problem)) throw SetStopped{problem};
  }
  auto linesOf = [&](const std::string& name) -> const std::string& {
    const auto found = lines.find(name);
    if (found == lines.end()) throw SetStopped{"the task's folder " + folder.string() + " has no " + name};
    return found->second;
  };
  ResultFiles& f = state_.files;
  for (ResultFile* file : {&f.distribution, &f.grid, &f.cells, &f.analysis, &f.sample, &f.succession}) {
    if (file->IsOpen()) file->Lines(linesOf(OutputFileName(file->Stem(), state_.settings.Ending)));
  }
  if (tables_)
    tables_->AppendRows([&](const fs::path& table) { return linesOf("tables/" + table.filename().string()); });
}

int ScriptedRun::RunInWorkers(int32_t workers) {
  const fs::path folders = fs::path(o_.outDir) / ".varokin-tasks";
  // The workers' indexes count the tasks still to run, after those the
  // journal holds complete.
  auto taskOf = [&](int32_t index) -> const SweepTask& { return tasks_[static_cast<size_t>(index + done_)]; };
  auto folderOf = [&](int32_t index) { return folders / ("task-" + std::to_string(taskOf(index).number)); };
  const auto count = static_cast<int32_t>(tasks_.size()) - done_;
  err_ << "varokin run: " << count << " tasks, " << workers << " at once, each in a process of its own\n";
  err_.flush();
  const double started = style_.clock ? style_.clock() : 0.0;
  int32_t joined = 0;
  std::optional<WorkerFailure> failure;
  std::optional<std::string> joinProblem;
  std::optional<StopRequested> stop;
  try {
    joinProblem = Stopped([&] {
      failure = RunWorkers(
          count, workers, [&](int32_t index) { return RunTaskProcess(taskOf(index), folderOf(index)); },
          [&](int32_t index) {
            const SweepTask& task = taskOf(index);
            err_ << "varokin run: " << TaskName(task, index + done_ + 1) << ", stream seed "
                 << static_cast<uint32_t>(IdentityOf(task).streamSeed) << ": done";
            if (style_.clock) err_ << " at " << ClockText(style_.clock() - started);
            err_ << "\n";
            err_.flush();
          },
          [&](int32_t index) {
            JoinPart(folderOf(index));
            TaskCompleted(taskOf(index));
            ++joined;
            std::error_code error;
            fs::remove_all(folderOf(index), error);
            // A stop asked for ends the run here, with every joined task
            // complete; the running tasks are stopped.
            StopSignals::StopIfAsked();
          });
    });
  } catch (const SetStopped& stopped) {  // a part that cannot be read
    joinProblem = stopped.message;
  } catch (const StopRequested& requested) {
    stop = requested;
  }
  // Tasks that ended because the run was asked to stop did not fail.
  if (!stop && failure && StopSignals::Received() != 0) stop = StopRequested{StopSignals::Received()};
  int status = 0;
  if (stop) {
    status = ReportStop(*stop, done_ + joined);
  } else if (joinProblem) {
    ReportFailure(taskOf(joined), done_ + joined + 1, *joinProblem);
    status = 1;
  } else if (failure) {
    std::string why = failure->why;
    std::ifstream stopped(folderOf(failure->index) / "stopped.txt");
    if (std::string text; stopped && std::getline(stopped, text) && !text.empty()) why = text;
    ReportFailure(taskOf(failure->index), done_ + failure->index + 1, why);
    status = 1;
  }
  std::error_code error;
  fs::remove_all(folders, error);
  return status;
}

std::string ScriptedRun::SetPlace(const SetIdentity& set) const {
  std::string place =
      o_.params + (batchFile_ ? " line " + std::to_string(set.number + 1) : " row " + std::to_string(set.number));
  if (!set.label.empty()) place += ", label '" + set.label + "'";
  return place;
}

std::vector<std::string> ScriptedRun::ResultFileNames() const {
  std::vector<std::string> names;
  const ResultFiles& f = state_.files;
  for (const ResultFile* file : {&f.distribution, &f.grid, &f.cells, &f.analysis, &f.sample, &f.succession}) {
    if (file->IsOpen())
      names.push_back((fs::path(o_.outDir) / OutputFileName(file->Stem(), state_.settings.Ending)).string());
  }
  return names;
}

void ScriptedRun::NoteCompleteSizes() {
  for (const std::string& name : ResultFileNames()) {
    std::error_code error;
    const uintmax_t size = fs::file_size(name, error);
    completeSizes_[name] = error ? 0 : size;
  }
}

std::vector<std::string> ScriptedRun::WritableFiles() const {
  std::vector<std::string> files;
  for (const char* stem : {"Distribution", "Grid", "Cells", "Analysis", "Sample", "Succession"})
    files.push_back(OutputFileName(stem, state_.settings.Ending));
  if (!o_.noTables) {
    files.push_back((fs::path("tables") / kDataPackageName).string());
    for (const TableSchema& schema : AllTables()) files.push_back((fs::path("tables") / schema.name).string() + ".csv");
  }
  return files;
}

std::vector<std::string> ScriptedRun::JournalFiles() const {
  std::vector<std::string> files;
  for (const std::string& name : ResultFileNames()) files.push_back(fs::path(name).filename().string());
  if (tables_) {
    for (const fs::path& file : tables_->Files())
      files.push_back(file.lexically_relative(fs::path(o_.outDir)).string());
  }
  return files;
}

void ScriptedRun::HoldBack(bool hold) {
  for (ResultFile* file : {&state_.files.distribution, &state_.files.grid, &state_.files.cells, &state_.files.analysis,
                           &state_.files.sample, &state_.files.succession}) {
    file->KeepContents(resumed_.has_value());
    file->HoldBack(hold);
  }
  if (tables_) tables_->HoldBack(hold);
}

std::optional<std::pair<int, std::string>> ScriptedRun::PrepareFolder() {
  std::string unreadable;
  const std::optional<JournalRun> run = JournalRunOf(o_, unreadable);
  if (!run) return std::make_pair(2, unreadable + " (no set was run)");
  const auto tasks = static_cast<int32_t>(tasks_.size());
  const std::vector<std::string> files = WritableFiles();
  std::error_code error;
  const bool existed = fs::exists(o_.outDir, error);
  fs::create_directories(o_.outDir, error);
  if (error)
    return std::make_pair(
        2, "cannot make the result directory --out '" + o_.outDir + "': " + error.message() + " (no set was run)");
  if (!folderLock_.Take(o_.outDir))
    return std::make_pair(2, "--out '" + o_.outDir + "' is in use by another run (no set was run)");
  FolderVerdict verdict = CheckResultFolder(o_, *run, tasks, files);
  if (verdict.status != 0 || !verdict.message.empty()) {
    // A folder made only to be refused is not left behind.
    if (!existed) fs::remove(o_.outDir, error);
    return std::make_pair(verdict.status, verdict.message);
  }
  if (verdict.resumeFrom && verdict.resumeFrom->opened) {
    resumed_ = std::move(verdict.resumeFrom);
    const auto done = static_cast<int32_t>(resumed_->completed.size());
    for (int32_t i = 0; i < done; ++i) {
      const CompletedTask& complete = resumed_->completed[static_cast<size_t>(i)];
      const SweepTask& task = tasks_[static_cast<size_t>(i)];
      if (complete.set != task.set->number || complete.replicate != task.replicate)
        return std::make_pair(2,
                              "cannot resume: the journal's completed sets are not the run's first sets; start "
                              "again with --force");
    }
    if (const std::optional<std::string> problem = CutToJournal(o_.outDir, *resumed_, files))
      return std::make_pair(2, "cannot resume: " + *problem + "; start again with --force");
    err_ << "varokin run: going on with the run in --out '" << o_.outDir << "': " << done << " of " << tasks << " "
         << Unit(tasks) << " complete\n";
  }
  journal_.emplace(o_.outDir, *run, tasks, resumed_);
  if (const std::optional<std::string> problem = Stopped([this] { journal_->Begin(); }))
    return std::make_pair(2, *problem + " (no set was run)");
  return std::nullopt;
}

void ScriptedRun::CutToCompleteSets(const std::vector<std::string>& names) const {
  for (const std::string& name : names) {
    const auto complete = completeSizes_.find(name);
    std::error_code error;
    fs::resize_file(name, complete == completeSizes_.end() ? 0 : complete->second, error);
  }
}

std::vector<PartFile> ScriptedRun::OutputFiles() const {
  std::vector<PartFile> files;
  auto add = [&files](const fs::path& path, const std::string& name) {
    std::error_code error;
    const uintmax_t size = fs::file_size(path, error);
    files.push_back({name, error ? 0 : size});
  };
  for (const std::string& name : ResultFileNames()) add(name, fs::path(name).filename().string());
  if (tables_) {
    for (const fs::path& table : tables_->Files()) add(table, "tables/" + table.filename().string());
  }
  return files;
}

bool ScriptedRun::WritePart(std::string& problem) const {
  const SweepTask& task = tasks_.front();
  PartInfo info{IdentityOfRun(o_), task.number, taskCount_, task.set->number, task.replicate, headings_};
  return WritePartInfo(o_.outDir, info, problem);
}

int ScriptedRun::Run(std::ostream& out) {
  // A result file that outgrows the process's file-size limit then fails its
  // write, and the run says so, instead of being stopped by the signal.
  std::signal(SIGXFSZ, SIG_IGN);
  const StopSignals stopSignals;
  state_.engine = o_.engine;
  state_.clock.start = state_.clock.secondsOfDay();
  for (ResultFile* file : {&state_.files.distribution, &state_.files.grid, &state_.files.cells, &state_.files.analysis,
                           &state_.files.sample, &state_.files.succession})
    file->SetDirectory(o_.outDir);
  SetOpeningAnswers(state_.settings, o_);
  // The input files first: a problem there leaves no result file behind.
  std::optional<std::string> problem = Stopped([this] {
    LoadMatrix();
    CheckDistributions();
  });
  if (!problem && o_.task) {
    // A task's part folder keeps no journal: its part.json, written last,
    // tells a complete part.
    std::error_code error;
    fs::create_directories(o_.outDir, error);
    if (error) problem = "cannot make the result directory --out '" + o_.outDir + "': " + error.message();
  } else if (!problem) {
    if (const auto ended = PrepareFolder()) {
      err_ << "varokin run: " << ended->second << "\n";
      return ended->first;
    }
  }
  // A run going on from its journal makes its opening again without writing it.
  if (resumed_) HoldBack(true);
  if (!problem) problem = Stopped([this] { Open(); });
  if (!problem && !o_.noTables) problem = Stopped([this] { OpenTables(); });
  // The headings are on the disk before their lengths are taken as complete.
  if (!problem) problem = Stopped([this] { FlushResultFiles(state_.files); });
  if (!problem) {
    NoteCompleteSizes();
    headings_ = OutputFiles();
  }
  if (!problem && journal_) problem = Stopped([this] { journal_->Opened(JournalFiles()); });
  if (problem) {
    CloseAllFiles(console_, state_.files, state_.inputs);
    stopMessage_ = *problem;
    err_ << "varokin run: " << *problem << " (no set was run)\n";
    return 2;
  }
  opening_ = state_.settings;
  if (o_.oneStream) state_.random.SetSeed(static_cast<int32_t>(*o_.seed));

  // The tasks complete before the run stopped: skipped, or, in one stream,
  // run again without writing.
  done_ = resumed_ ? static_cast<int32_t>(resumed_->completed.size()) : 0;
  if (!(o_.oneStream && done_ > 0)) HoldBack(false);
  const int32_t workers = Workers();
  int status = workers > 1 ? RunInWorkers(workers) : RunHere();
  const std::vector<std::string> names = ResultFileNames();
  CloseAllFiles(console_, state_.files, state_.inputs);
  if (status != 0) {
    CutToCompleteSets(names);
    if (tables_) tables_->CutToCompleteSets();
  } else if (o_.task) {
    if (std::string why; !WritePart(why)) {
      ReportFailure(tasks_.front(), 1, why);
      status = 1;
    }
  }
  for (const std::string& name : names) out << name << "\n";
  if (tables_) out << (fs::path(o_.outDir) / "tables").string() << "\n";
  return status;
}

}  // namespace

int RunParameterSets(const RunOptions& options, const ParameterSets& sets, bool batchFile, std::ostream& out,
                     std::ostream& err, const ProgressStyle& progress) {
  ScriptedRun run(options, sets, batchFile, err, progress);
  return run.Run(out);
}

}  // namespace varokin
