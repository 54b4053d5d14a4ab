/*
 * Submits a sweep to Slurm and later tells how its tasks stand. Submitting checks the run, plans
 * the arrays, gathers everything the jobs need in a Submission, hands the arrays and then the
 * merge job to sbatch, and writes the Submission into the parts folder. The status command reads
 * that record back, sorts the tasks by what their part folders hold and prints commands for those
 * not complete. Both build their sbatch lines with the same two functions, so a retry asks for the
 * same options as the first submission.
 */
#include "run/slurm/slurm_commands.h"

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "run/journal/resume_command.h"
#include "run/plan/run_check.h"
#include "run/plan/run_identity.h"
#include "run/plan/tasks_command.h"
#include "run/slurm/job_arrays.h"
#include "run/slurm/job_scripts.h"
#include "run/slurm/program_call.h"
#include "run/slurm/submission.h"
#include "run/sweep/part_merge.h"
#include "run/sweep/task_part.h"

namespace varokin {

namespace {

namespace fs = std::filesystem;

// The merge holds every part's part.json and copies the files through a
// small buffer: 20.9 MB peak measured for 1,500 small tasks (about 10 MB
// the program, 7 KB a part; bench/README.md).
constexpr double kMergeBytes = 12.0 * 1024.0 * 1024.0;
// For 1,500 tasks this makes 12 MB + 11.7 MB = 23.7 MB, a little above the measured peak.
constexpr double kMergeBytesPerTask = 8.0 * 1024.0;
// The cluster's default MaxArraySize, where scontrol does not say.
constexpr int32_t kDefaultMaxArraySize = 1001;

// Works on the text of the path alone: it need not exist and links are not resolved. If the
// current folder cannot be found, the path is returned as given.
std::string Absolute(const std::string& path) {
  std::error_code error;
  const fs::path absolute = fs::absolute(path, error);
  return error ? path : absolute.lexically_normal().string();
}

// The jobs' names: "varokin-" and the parameter file's stem, in letters,
// digits, '.', '-' and '_'.
std::string JobName(const std::string& params) {
  // A file "my sweep.txt" gives "varokin-my_sweep". The test is made byte by byte, so a letter of
  // several bytes becomes several underscores.
  std::string name = "varokin-" + fs::path(params).stem().string();
  for (char& c : name) {
    const bool plain =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '_';
    if (!plain) c = '_';
  }
  return name;
}

// Asks the cluster through scontrol. A call that fails leaves no output to parse, so the default
// is returned without an error of its own.
int32_t MaxArraySize() {
  const ProgramCall call = CallProgram({"scontrol", "show", "config"}, true);
  std::istringstream lines(call.out);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string key, equals;
    int32_t value = 0;
    // Takes a line such as "MaxArraySize = 1001". Lines of another shape, or whose value is no
    // number, fail the extraction and are passed over; a size of 1 or less is not accepted, since
    // indexes start at 1.
    if (words >> key >> equals >> value && key == "MaxArraySize" && equals == "=" && value > 1) return value;
  }
  return kDefaultMaxArraySize;
}

// The CPUs an element asks for (--cpus-per-task=N among the user's sbatch
// options), each running a task at once.
int32_t CpusPerElement(const std::vector<std::string>& sbatch) {
  // Only this spelling, with the equals sign and in one word, is recognised. A value that is no
  // number, or below 1, counts as one CPU.
  const std::string key = "--cpus-per-task=";
  for (const std::string& word : sbatch) {
    if (word.rfind(key, 0) == 0) {
      try {
        return std::max(1, std::stoi(word.substr(key.size())));
      } catch (const std::exception&) {
        return 1;
      }
    }
  }
  return 1;
}

fs::path JobsFolder(const Submission& s) { return fs::path(s.parts) / "jobs"; }
fs::path LogsFolder(const Submission& s) { return fs::path(s.parts) / "logs"; }

// The sbatch command of a task array: `arraySpec` its --array= list, the
// elements numbered as `array` packs them.
std::vector<std::string> TaskArrayCommand(const Submission& s, const JobArray& array, const std::string& arraySpec) {
  // An element runs no more tasks at once than it has CPUs or tasks: at 300 MB a task, 4 CPUs and
  // 2 tasks per element ask for 600 MB.
  const int64_t megabytes = array.megabytes * std::min(CpusPerElement(s.sbatch), array.perElement);
  std::vector<std::string> words{"sbatch",
                                 "--parsable",
                                 "--job-name=" + s.name + "-tasks",
                                 "--array=" + arraySpec,
                                 "--mem=" + std::to_string(megabytes) + "M",
                                 "--output=" + (LogsFolder(s) / "task-%A_%a.log").string(),
                                 "--open-mode=append",
                                 "--signal=B:TERM@60",
                                 "--requeue",
                                 "--chdir=" + s.workdir};
  // The user's options have to stand before the script's path, because sbatch hands everything
  // after the script to the script itself. Coming after the program's own options, they can also
  // override them.
  words.insert(words.end(), s.sbatch.begin(), s.sbatch.end());
  // The script gets its values by position, so this order must stay in step with it: program,
  // parts folder, tasks per element, offset, last task, parameter file, then the run's options.
  words.insert(words.end(),
               {(JobsFolder(s) / kTaskScript).string(), s.program, s.parts, std::to_string(array.perElement),
                std::to_string(array.offset), std::to_string(array.last), s.params});
  words.insert(words.end(), s.options.begin(), s.options.end());
  return words;
}

// With afterok the merge starts only once every job in the dependency list has ended successfully,
// so it does not join a sweep in which an array failed.
std::vector<std::string> MergeCommand(const Submission& s, const std::string& dependency) {
  std::vector<std::string> words{"sbatch",
                                 "--parsable",
                                 "--job-name=" + s.name + "-merge",
                                 "--dependency=afterok:" + dependency,
                                 "--mem=" + std::to_string(s.mergeMegabytes) + "M",
                                 "--output=" + (LogsFolder(s) / "merge-%j.log").string(),
                                 "--chdir=" + s.workdir};
  words.insert(words.end(), s.sbatch.begin(), s.sbatch.end());
  words.insert(words.end(), {(JobsFolder(s) / kMergeScript).string(), s.program, s.parts, s.out});
  return words;
}

// A job ID from sbatch --parsable ("123" or "123;cluster").
std::string JobId(const std::string& out) {
  // Cuts at the first semicolon or line end, so "123;cluster" gives "123". What remains must be
  // digits only; otherwise the result is empty, which the submission treats as a refusal by
  // sbatch.
  std::string id = out.substr(0, out.find_first_of(";\n"));
  return id.find_first_not_of("0123456789") == std::string::npos && !id.empty() ? id : "";
}

// The shell's words for a job ID kept in a variable.
std::string Variable(const std::string& name) { return "${" + name + "%%;*}"; }

// Joined with colons as --dependency takes them: 12 and 13 give "12:13".
std::string JoinedDependencies(const std::vector<std::string>& ids) {
  std::string text;
  for (const std::string& id : ids) text += (text.empty() ? "" : ":") + id;
  return text;
}

// Tasks given again, K = 1 to an element: arrays of the tasks, each within
// one window of ElementsPerArray tasks (its offset the window's start).
std::vector<std::pair<JobArray, std::string>> RetryArrays(const Submission& s, const std::vector<int32_t>& tasks,
                                                          int32_t maxArraySize) {
  // Array indexes must stay within the cluster's limit, so a high task number is written as an
  // offset and a small index.
  const int32_t window = ElementsPerArray(maxArraySize);
  std::vector<std::pair<JobArray, std::string>> arrays;
  for (size_t i = 0; i < tasks.size();) {
    // With a window of 1000, task 2500 gets offset 2000 and index 500. The tasks must come in
    // ascending order, or one window would be split over several arrays.
    const int32_t offset = (tasks[i] - 1) / window * window;
    std::vector<int32_t> indexes;
    int64_t megabytes = 0;
    for (; i < tasks.size() && tasks[i] <= offset + window; ++i) {
      indexes.push_back(tasks[i] - offset);
      // A window may cross the arrays of the first submission, so it asks for the largest memory
      // among those its tasks came from.
      for (const JobArray& array : s.arrays) {
        if (tasks[i] >= array.first && tasks[i] <= array.last) megabytes = std::max(megabytes, array.megabytes);
      }
    }
    arrays.push_back({JobArray{offset + 1, std::min(s.tasks, offset + window), 1, offset,
                               static_cast<int32_t>(indexes.size()), megabytes},
                      NumberRanges(indexes, ",")});
  }
  return arrays;
}

}  // namespace

// Returns 2 for a problem found before anything is submitted, 1 when sbatch refuses a job or the
// record cannot be written, and 0 when all is submitted and recorded, or printed in a dry run.
int SlurmSubmitCommand(const SubmitOptions& options, std::ostream& out, std::ostream& err) {
  const RunOptions& o = options.run;
  auto usage = [&err](const std::string& problem) {
    err << "varokin slurm submit: " << problem << "\n";
    return 2;
  };
  if (!o.seed) return usage("--seed is needed: every task of the sweep starts its stream from the run's seed");
  // The submission plans tasks and their packing itself, so options that choose tasks or change
  // how a run goes on are refused rather than passed along.
  if (o.task || o.taskRange || o.resume || o.force || o.jobs != 1)
    return usage("--task, --jobs, --resume and --force are the job scripts' to give, not the submission's");
  if (options.parts.empty()) return usage("--parts DIR is needed: the folder of the tasks' parts");
  if (options.perElement && *options.perElement < 1) return usage("--tasks-per-job must be 1 or more");
  const std::optional<CheckedRun> checked = CheckRun(o, "slurm submit", err);
  if (!checked) return 2;
  const std::optional<fs::path> scripts = JobScriptsFolder();
  if (!scripts)
    return usage(
        "the job scripts sweep-task.sh and sweep-merge.sh are not installed beside the program "
        "(share/varokin/slurm); set VAROKIN_SLURM_SCRIPTS to their folder");
  const Checked<RunIdentity> identity = IdentityOfRun(o);
  if (!identity) return usage(identity.Problem().Message());

  Submission s;
  s.program = ProgramFile().string();
  // The files as named, from this folder: the result files name the
  // parameter file as the run is given it.
  std::error_code here;
  s.workdir = fs::current_path(here).string();
  s.params = o.params;
  s.options = RunOptionWords(o);
  // Made absolute so that the jobs and a later status command, started from another folder, reach
  // the same places.
  s.parts = Absolute(options.parts);
  s.out = Absolute(o.outDir);
  s.name = JobName(o.params);
  s.run = PartIdentity(*identity);
  s.sbatch = options.sbatch;
  const std::vector<TaskNeed> needs = TaskNeeds(o, checked->sets);
  s.tasks = static_cast<int32_t>(needs.size());
  const int32_t maxArraySize = MaxArraySize();
  // A packing given by the user is taken as it is; the planner then makes as many arrays as it
  // needs. Otherwise the packing is chosen from the number of tasks alone, and memory groups can
  // still lead to several arrays.
  const int32_t perElement = options.perElement.value_or(TasksPerElement(s.tasks, maxArraySize));
  s.arrays = PlanJobArrays(needs, perElement, maxArraySize);
  s.mergeMegabytes = MegabytesUp(kMergeBytes + kMergeBytesPerTask * s.tasks);

  // Goes to standard error, so that standard output holds only job IDs or, in a dry run, shell
  // commands that can be saved and run.
  err << "varokin slurm submit: " << s.tasks << " tasks, " << perElement << " to an array element, in "
      << s.arrays.size() << (s.arrays.size() == 1 ? " job array" : " job arrays") << "; the merge job after "
      << (s.arrays.size() == 1 ? "it" : "them") << " joins the parts into " << s.out << "\n";
  // Makes no folder and submits nothing. Job IDs are not known yet, so each array's ID is caught
  // in a shell variable that the merge command then uses.
  if (options.dryRun) {
    out << "mkdir -p " << ShellLine({LogsFolder(s).string(), JobsFolder(s).string()}) << "\n";
    out << "cp " << ShellLine({(*scripts / kTaskScript).string(), (*scripts / kMergeScript).string()}) << " "
        << ShellWord(JobsFolder(s).string() + "/") << "\n";
    std::vector<std::string> dependencies;
    for (size_t i = 0; i < s.arrays.size(); ++i) {
      const std::string name = "array" + std::to_string(i + 1);
      out << name << "=$(" << ShellLine(TaskArrayCommand(s, s.arrays[i], "1-" + std::to_string(s.arrays[i].elements)))
          << ") || exit 1\n";
      dependencies.push_back(Variable(name));
    }
    // The placeholder goes through the shell quoting in place of the variables, which are put in
    // afterwards; quoted along with the rest, they might not be expanded by the shell. The 10 is
    // the placeholder's length.
    std::string merge = ShellLine(MergeCommand(s, "DEPENDENCY"));
    merge.replace(merge.find("DEPENDENCY"), 10, JoinedDependencies(dependencies));
    out << merge << "\n";
    return 0;
  }
  std::error_code error;
  // Slurm does not make the folder of an --output file, so the logs folder has to exist before the
  // first job starts. Making it also makes the parts folder above it.
  fs::create_directories(LogsFolder(s), error);
  if (error) return usage("cannot make " + LogsFolder(s).string() + ": " + error.message());
  if (const std::optional<std::string> problem = CopyJobScripts(*scripts, JobsFolder(s))) return usage(*problem);
  // Each array is submitted on its own. If one is refused, those before it stay submitted and no
  // record is written; the message therefore lists their IDs.
  for (const JobArray& array : s.arrays) {
    const ProgramCall call = CallProgram(TaskArrayCommand(s, array, "1-" + std::to_string(array.elements)));
    const std::string id = JobId(call.out);
    if (call.status != 0 || id.empty()) {
      err << "varokin slurm submit: sbatch did not take the array of tasks " << array.first << "-" << array.last
          << (s.arrayJobs.empty() ? ""
                                  : " (the arrays before it are submitted: " + JoinedDependencies(s.arrayJobs) +
                                        "; cancel them with scancel)")
          << "\n";
      return 1;
    }
    s.arrayJobs.push_back(id);
    out << "array " << id << "\n";
  }
  // Comes after the arrays because its dependency list is made of their job IDs.
  const ProgramCall merge = CallProgram(MergeCommand(s, JoinedDependencies(s.arrayJobs)));
  s.mergeJob = JobId(merge.out);
  if (merge.status != 0 || s.mergeJob.empty()) {
    err << "varokin slurm submit: sbatch did not take the merge job; the tasks are submitted ("
        << JoinedDependencies(s.arrayJobs) << "): varokin merge --parts " << ShellWord(s.parts) << " --out "
        << ShellWord(s.out) << " joins them once they are done\n";
    return 1;
  }
  out << "merge " << s.mergeJob << "\n";
  try {
    // Written last, when all the job IDs are known; the status command depends on this record.
    WriteSubmission(s.parts, s);
  } catch (const FileProblem& problem) {
    err << "varokin slurm submit: " << problem.Message() << " (the jobs are submitted)\n";
    return 1;
  }
  err << "varokin slurm submit: logs in " << LogsFolder(s).string() << "; varokin slurm status " << ShellWord(s.parts)
      << " tells how the tasks stand\n";
  return 0;
}

// Judges tasks by their part folders, not by Slurm's queue, and only prints the commands to run.
// Returns 0 when every task is complete, 1 when some are not, and 2 when the submission's record
// cannot be read.
int SlurmStatusCommand(const std::string& parts, std::ostream& out, std::ostream& err) {
  const Checked<Submission> read = ReadSubmission(parts);
  if (!read) {
    err << "varokin slurm status: " << read.Problem().Message() << "\n";
    return 2;
  }
  const Submission& s = *read;
  std::vector<int32_t> complete, incomplete, missing;
  for (int32_t task = 1; task <= s.tasks; ++task) {
    const fs::path folder = fs::path(s.parts) / ("task-" + std::to_string(task));
    std::error_code error;
    if (!fs::exists(folder, error)) {
      missing.push_back(task);
      continue;
    }
    // The part is checked against the run's identity, the task's number and the task count; any
    // standing but complete puts the task among the incomplete ones.
    const PartStanding standing = StandingOfPart(folder, s.run, task, s.tasks);
    (standing.kind == PartStanding::Kind::complete ? complete : incomplete).push_back(task);
  }
  const auto list = [](const std::string& what, const std::vector<int32_t>& tasks) {
    return what + " (" + std::to_string(tasks.size()) +
           "): " + (tasks.empty() ? "none" : "--array=" + NumberRanges(tasks, ",")) + "\n";
  };
  out << s.tasks << " tasks of " << (fs::path(s.workdir) / s.params).lexically_normal().string() << " in " << s.parts
      << " (job arrays " << JoinedDependencies(s.arrayJobs) << ", merge job " << s.mergeJob << ")\n";
  out << list("complete", complete) << list("incomplete", incomplete) << list("missing", missing);
  if (incomplete.empty() && missing.empty()) {
    out << "every task is complete; the merge job " << s.mergeJob << " joins them into " << s.out
        << " (by hand: varokin merge --parts " << ShellWord(s.parts) << " --out " << ShellWord(s.out) << ")\n";
    return 0;
  }
  std::vector<int32_t> again = incomplete;
  again.insert(again.end(), missing.begin(), missing.end());
  // The two lists are each in order but interleave, and RetryArrays needs one ascending list to
  // fill its windows.
  std::sort(again.begin(), again.end());
  out << "to run the " << again.size() << " incomplete and missing tasks again (a complete part is kept):\n";
  std::vector<std::string> dependencies;
  const auto retries = RetryArrays(s, again, MaxArraySize());
  for (size_t i = 0; i < retries.size(); ++i) {
    const std::string name = "again" + std::to_string(i + 1);
    out << "  " << name << "=$(" << ShellLine(TaskArrayCommand(s, retries[i].first, retries[i].second)) << ")\n";
    dependencies.push_back(Variable(name));
  }
  out << "then release the merge job, to start once they have succeeded:\n";
  // The waiting merge job still depends on the first arrays, and a failed one can never satisfy
  // afterok; the new arrays take their place in the dependency.
  out << "  scontrol update jobid=" << s.mergeJob << " dependency=afterok:" << JoinedDependencies(dependencies) << "\n";
  std::string merge = ShellLine(MergeCommand(s, "DEPENDENCY"));
  merge.replace(merge.find("DEPENDENCY"), 10, JoinedDependencies(dependencies));
  out << "or, when the merge job is gone (cancelled or ended), submit it again:\n  " << merge << "\n";
  return 1;
}

}  // namespace varokin
