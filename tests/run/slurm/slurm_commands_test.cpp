// varokin slurm submit --dry-run prints the very commands that submit sends
// (the scripts copied, the task array, the merge job after it), and status
// names the complete, incomplete and missing tasks as --array= lists with
// the commands that run the others again (beyond the array size, from an
// offset) and release the merge job.
#include "run/slurm/slurm_commands.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "run/slurm/job_scripts.h"
#include "run/slurm/submission.h"
#include "support/program_run.h"
#include "support/run_scenarios.h"
#include "support/temporary_directory.h"

namespace varokin {
namespace {

namespace fs = std::filesystem;

// A working directory of the test's own, with the job scripts in scripts/.
class SlurmBench {
 public:
  // Members are set up before this body in the order they are declared, so the temporary folder
  // exists and the former working directory is noted before the move into the new one.
  SlurmBench() : previous_(fs::current_path()) {
    fs::current_path(dir_.Path());
    fs::create_directories("scripts");
    std::ofstream("scripts/sweep-task.sh") << "#!/bin/sh\n";
    std::ofstream("scripts/sweep-merge.sh") << "#!/bin/sh\n";
    // The parameter file is named relatively, as a user would type it; the commands print it as
    // b.txt and rely on --chdir to find it.
    std::ofstream("b.txt") << testing::ExampleBatch();
    setenv("VAROKIN_SLURM_SCRIPTS", (dir_.Path() / "scripts").c_str(), 1);
  }
  // The working directory must be left here, in the body, because dir_ is destroyed after it and
  // would otherwise be the process's current directory while it goes.
  ~SlurmBench() {
    unsetenv("VAROKIN_SLURM_SCRIPTS");
    fs::current_path(previous_);
  }
  // Canonical, because the commands name absolute paths built from the current directory; where
  // the temporary folder is reached through a symbolic link, the plain path would not match them.
  fs::path Dir() const { return fs::canonical(dir_.Path()); }

 private:
  testing::TemporaryDirectory dir_{"varokin-slurm"};
  fs::path previous_;
};

// Compares the whole of standard output, so a change in the order or spelling of a single option
// fails here. Four replicates and 12 expected tasks mean three sets in the example batch.
TEST(SlurmSubmit, TheDryRunPrintsTheCommandsAndWritesNothing) {
  SlurmBench bench;
  SubmitOptions options;
  options.run.params = "b.txt";
  options.run.ending = "b";
  options.run.outDir = "results";
  options.run.seed = 7;
  options.run.replicates = 4;
  options.parts = "parts";
  // Options for sbatch itself: they are expected in both the array and the merge command, after
  // the program's own options and before the script.
  options.sbatch = {"--time=1:00:00", "--export=NONE"};
  options.dryRun = true;
  std::ostringstream out, err;
  ASSERT_EQ(SlurmSubmitCommand(options, out, err), 0) << err.str();
  const std::string dir = bench.Dir().string();
  const std::string program = ProgramFile().string();
  // The numbers after the parts folder are tasks per element, offset and last task: 1 0 12 here.
  // sbatch --parsable may print "id;cluster", so ${array1%%;*} keeps the id alone for the
  // dependency. The "|| exit 1" stops the script when the array is refused, before a merge job is
  // sent with no id to wait for.
  EXPECT_EQ(out.str(),
            "mkdir -p " + dir + "/parts/logs " + dir + "/parts/jobs\n" + "cp " + dir + "/scripts/sweep-task.sh " + dir +
                "/scripts/sweep-merge.sh " + dir + "/parts/jobs/\n" +
                "array1=$(sbatch --parsable --job-name=varokin-b-tasks --array=1-12 --mem=13M --output=" + dir +
                "/parts/logs/task-%A_%a.log --open-mode=append --signal=B:TERM@60 --requeue --chdir=" + dir +
                " --time=1:00:00 --export=NONE " + dir + "/parts/jobs/sweep-task.sh " + program + " " + dir +
                "/parts 1 0 12 b.txt --seed 7 --replicates 4) || exit 1\n" +
                "sbatch --parsable --job-name=varokin-b-merge --dependency=afterok:${array1%%;*} --mem=13M --output=" +
                dir + "/parts/logs/merge-%j.log --chdir=" + dir + " --time=1:00:00 --export=NONE " + dir +
                "/parts/jobs/sweep-merge.sh " + program + " " + dir + "/parts " + dir + "/results\n");
  // The summary goes to standard error, which leaves standard output a script that can be run as
  // it is.
  EXPECT_EQ(testing::LastLine(err.str()),
            "varokin slurm submit: 12 tasks, 1 to an array element, in 1 job array; the merge job after it "
            "joins the parts into " +
                dir + "/results\n");
  EXPECT_FALSE(fs::exists("parts"));

  // What submit cannot take: one line, status 2.
  for (const auto& [change, message] : std::vector<std::pair<std::function<void(SubmitOptions&)>, std::string>>{
           {[](SubmitOptions& o) { o.run.seed.reset(); },
            "--seed is needed: every task of the sweep starts its stream from the run's seed"},
           {[](SubmitOptions& o) { o.run.task = 2; },
            "--task, --jobs, --resume and --force are the job scripts' to give, not the submission's"},
           {[](SubmitOptions& o) { o.perElement = 0; }, "--tasks-per-job must be 1 or more"},
       }) {
    // A fresh copy for each case, so a refusal comes from the one change made to options that were
    // accepted above.
    SubmitOptions refused = options;
    change(refused);
    std::ostringstream none, why;
    EXPECT_EQ(SlurmSubmitCommand(refused, none, why), 2);
    EXPECT_EQ(testing::LastLine(why.str()), "varokin slurm submit: " + message + "\n");
  }
}

// A submission of 1,002 tasks with one complete, one begun and 1,000 without a folder, written by
// hand so that status is tested without a submit before it.
TEST(SlurmStatus, TheTasksAsArrayListsAndTheCommandsThatRunTheOthersAgain) {
  SlurmBench bench;
  const std::string dir = bench.Dir().string();
  Submission s;
  s.program = "/opt/varokin/bin/varokin";
  s.workdir = dir;
  s.params = "b.txt";
  s.options = {"--seed", "7", "--replicates", "1002"};
  s.parts = dir + "/parts";
  s.out = dir + "/results";
  s.name = "varokin-b";
  s.tasks = 1002;
  s.run = {{"seed", "7"}, {"ending", "b"}};
  // The second array covers tasks 1001 and 1002 as elements 1 and 2 with offset 1000: element 2
  // runs task 1000 + 2. Its memory differs from the first array's, which shows that each rerun
  // keeps the request of its own array.
  s.arrays = {{1, 1000, 1, 0, 1000, 13}, {1001, 1002, 1, 1000, 2, 20}};
  // Job ids in the order of the arrays above; the heading of the status joins them as 41:42.
  s.arrayJobs = {"41", "42"};
  s.mergeJob = "43";
  s.mergeMegabytes = 21;
  fs::create_directories("parts/task-1");
  std::ofstream("parts/task-1/Cellsb.txt") << "heading\nlines\n";
  // Task 1 of 1002, set 1, replicate 1. The 8 is the length of "heading\n"; the size and checksum
  // given as 0 and empty are filled in by CompletePart.
  CompletePart("parts/task-1", PartInfo{s.run, 1, 1002, 1, 1, {{"Cellsb.txt", 8, 0, ""}}});
  fs::create_directories("parts/task-2");  // begun, never completed
  WriteSubmission("parts", s);

  std::ostringstream out, err;
  // Status 1 tells a script that tasks are still to be run, apart from the 2 for a folder that
  // cannot be read as a submission.
  EXPECT_EQ(SlurmStatusCommand("parts", out, err), 1) << err.str();
  // What the two rerun commands share, before and after their --array and --mem; the tail ends
  // with the 1 task per element.
  const std::string task = "sbatch --parsable --job-name=varokin-b-tasks ";
  const std::string tail = " --output=" + dir +
                           "/parts/logs/task-%A_%a.log --open-mode=append --signal=B:TERM@60 "
                           "--requeue --chdir=" +
                           dir + " " + dir + "/parts/jobs/sweep-task.sh /opt/varokin/bin/varokin " + dir + "/parts 1 ";
  // The lists at the top use task numbers, the --array= options use element numbers. Task 1 is
  // complete, so the first array starts again at 2-1000, while tasks 1001-1002 come back as
  // elements 1-2 with offset 1000. The 1,001 to run are 1 incomplete and 1,000 missing.
  EXPECT_EQ(out.str(),
            "1002 tasks of " + dir + "/b.txt in " + dir + "/parts (job arrays 41:42, merge job 43)\n" +
                "complete (1): --array=1\n" + "incomplete (1): --array=2\n" + "missing (1000): --array=3-1002\n" +
                "to run the 1001 incomplete and missing tasks again (a complete part is kept):\n" + "  again1=$(" +
                task + "--array=2-1000 --mem=13M" + tail + "0 1000 b.txt --seed 7 --replicates 1002)\n" +
                "  again2=$(" + task + "--array=1-2 --mem=20M" + tail +
                "1000 1002 b.txt --seed 7 --replicates 1002)\n" +
                "then release the merge job, to start once they have succeeded:\n" +
                "  scontrol update jobid=43 dependency=afterok:${again1%%;*}:${again2%%;*}\n" +
                "or, when the merge job is gone (cancelled or ended), submit it again:\n" +
                "  sbatch --parsable --job-name=varokin-b-merge --dependency=afterok:${again1%%;*}:${again2%%;*} "
                "--mem=21M --output=" +
                dir + "/parts/logs/merge-%j.log --chdir=" + dir + " " + dir +
                "/parts/jobs/sweep-merge.sh /opt/varokin/bin/varokin " + dir + "/parts " + dir + "/results\n");

  std::ostringstream none, why;
  EXPECT_EQ(SlurmStatusCommand("elsewhere", none, why), 2);
  EXPECT_EQ(why.str(), "varokin slurm status: 'elsewhere' holds no varokin-submission.json of varokin slurm submit\n");
}

}  // namespace
}  // namespace varokin
