// Sweeps: replicates of every set, tasks run at once in processes of their
// own, one task alone into a part folder and the parts merged. Every route
// writes the same bytes; a failed task keeps the tasks before it.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "run/journal/run_journal.h"
#include "run/sweep/task_workers.h"
#include "support/program_run.h"
#include "support/run_scenarios.h"

namespace varokin {
namespace {

using testing::CommandRun;
using testing::ExampleBatch;
using testing::ExampleWith;
using testing::Lines;
using testing::RunCommandWith;
using testing::RunScenario;
using testing::Scenario;
using testing::Scenarios;

// Every file a run wrote below out/ (the tables too), by its path there.
// The results in a folder: its files but the journal, which a run keeps
// and a merge does not write.
std::map<std::string, std::string> OutFiles(const CommandRun& run, const std::string& folder = "out/") {
  std::map<std::string, std::string> files;
  for (const auto& [path, contents] : run.files) {
    // Searching backwards from position 0 can only match at the start, so this is a test for a
    // prefix. The folder has to end in a slash: with "out/", the path "out/tables/sets.csv"
    // becomes "tables/sets.csv".
    if (path.rfind(folder, 0) == 0 && path != folder + kJournalName) files[path.substr(folder.size())] = contents;
  }
  return files;
}

// Gives the line without its line break, so the messages compared with it have none either. Empty
// text gives an empty string.
std::string LastLine(const std::string& text) {
  const std::vector<std::string> lines = Lines(text);
  return lines.empty() ? "" : lines.back();
}

// The parts of tasks, each run alone, as the input files of a merge:
// parts/N/... for task N.
std::map<std::string, std::string> PartsOf(const Scenario& scenario, const std::vector<std::string>& options,
                                           const std::vector<int>& tasks) {
  // Starts from the scenario's own inputs and adds the parts, so the result holds both.
  std::map<std::string, std::string> inputs = scenario.inputs;
  for (int task : tasks) {
    std::vector<std::string> more = options;
    // Each task is a separate run with the same options, writing to out/ in its own set of files.
    more.insert(more.end(), {"--task", std::to_string(task)});
    const CommandRun part = RunScenario(scenario, more);
    EXPECT_EQ(part.status, 0) << scenario.what << ", task " << task << "\n" << part.err;
    // Moves each file from out/ to the task's folder: for task 4, "tables/sets.csv" becomes
    // "parts/4/tables/sets.csv". The journal is already left out by OutFiles.
    for (const auto& [name, contents] : OutFiles(part)) inputs["parts/" + std::to_string(task) + "/" + name] = contents;
  }
  return inputs;
}

// The folders are passed in the order of tasks, and nothing is checked here: a number may come
// twice or name a folder that is not among the inputs, which the refusal tests rely on.
CommandRun Merge(const std::map<std::string, std::string>& inputs, const std::vector<int>& tasks) {
  std::vector<std::string> arguments{"merge"};
  for (int task : tasks) arguments.push_back("parts/" + std::to_string(task));
  arguments.insert(arguments.end(), {"--out", "out"});
  return RunCommandWith(arguments, inputs);
}

// The lines of standard error on the whole grid's richness at the end of
// each task.
std::vector<std::string> RichnessLines(const std::string& err) {
  std::vector<std::string> lines;
  for (const std::string& line : Lines(err)) {
    // The line comes in two forms, plain and as a warning. Both count, or a task with a warning
    // would seem to have said nothing.
    if (line.find(": richness ") != std::string::npos || line.find(": warning: richness ") != std::string::npos)
      lines.push_back(line);
  }
  return lines;
}

// The run with one task after another sets the standard. The run with two at once and the merge of
// six separate parts must both match it, in their files and on standard output.
TEST(Sweep, EveryRouteWritesTheSameFiles) {
  // Two replicates of three sets make the six tasks counted below. The seed is fixed, so that the
  // routes can agree byte for byte.
  const std::vector<std::string> sweep{"--seed", "11", "--replicates", "2"};
  for (const Scenario& scenario : Scenarios()) {
    const CommandRun one = RunScenario(scenario, sweep);
    ASSERT_EQ(one.status, 0) << scenario.what << "\n" << one.err;
    const std::map<std::string, std::string> expected = OutFiles(one);
    // Guards the comparisons below: without it, routes that wrote nothing at all would count as
    // equal.
    ASSERT_GE(expected.size(), 20u) << scenario.what;  // the result files and the tables

    std::vector<std::string> twoAtOnce = sweep;
    twoAtOnce.insert(twoAtOnce.end(), {"--jobs", "2"});
    const CommandRun jobs = RunScenario(scenario, twoAtOnce);
    EXPECT_EQ(jobs.status, 0) << scenario.what << "\n" << jobs.err;
    EXPECT_EQ(OutFiles(jobs), expected) << scenario.what << ", --jobs 2";
    EXPECT_EQ(jobs.out, one.out) << scenario.what;
    // Each task's richness said once, in task order, as --jobs 1 says it.
    EXPECT_EQ(RichnessLines(jobs.err).size(), 6u) << scenario.what;
    // Equal lists mean equal order too, so tasks that finish out of turn must still be reported in
    // turn.
    EXPECT_EQ(RichnessLines(jobs.err), RichnessLines(one.err)) << scenario.what;

    const std::vector<int> tasks{1, 2, 3, 4, 5, 6};
    // The parts are given out of order on purpose: the merge has to sort them by task and not by
    // their place on the command line.
    const CommandRun merged = Merge(PartsOf(scenario, sweep, tasks), {6, 2, 4, 1, 3, 5});
    EXPECT_EQ(merged.status, 0) << scenario.what << "\n" << merged.err;
    EXPECT_EQ(OutFiles(merged), expected) << scenario.what << ", --task and merge";
    EXPECT_EQ(merged.out, one.out) << scenario.what;
  }
}

// The rows of a table whose replicate column (the second) is `replicate`.
std::vector<std::string> RowsOfReplicate(const std::string& table, const std::string& replicate) {
  std::vector<std::string> rows;
  for (const std::string& row : Lines(table)) {
    const size_t comma = row.find(',');
    // The comma after the number is compared as well, so replicate 1 does not match 10: in "2,1,5"
    // the text after the first comma starts with "1,". In a row without a comma, npos + 1 wraps to
    // 0 and the row's beginning is compared.
    if (row.compare(comma + 1, replicate.size() + 1, replicate + ",") == 0) rows.push_back(row);
  }
  return rows;
}

// Adding replicates must not change what a plain run gives: its rows come back as replicate 1 of
// the sweep with the same seed.
TEST(Sweep, ReplicateOneIsTheSetsOwnStreamAndLaterReplicatesDiffer) {
  const std::vector<std::string> args{"run", "b.txt", "--seed", "4", "--out", "out"};
  // This run has no --replicates, yet its tables carry the replicate column too, with 1 in it, so
  // the same filter works on both runs.
  const CommandRun plain = RunCommandWith(args, {{"b.txt", ExampleBatch()}});
  std::vector<std::string> withReplicates = args;
  withReplicates.insert(withReplicates.end(), {"--replicates", "3"});
  const CommandRun sweep = RunCommandWith(withReplicates, {{"b.txt", ExampleBatch()}});
  ASSERT_EQ(sweep.status, 0) << sweep.err;
  for (const char* table : {"sets", "species", "community", "sample_units", "unit_counts", "time_series"}) {
    const std::string name = std::string("out/tables/") + table + ".csv";
    // The reference points into sweep, which outlives the loop. A missing table makes at throw,
    // which fails the test.
    const std::string& rows = sweep.files.at(name);
    // Whole rows are compared, in their order.
    EXPECT_EQ(RowsOfReplicate(rows, "1"), RowsOfReplicate(plain.files.at(name), "1")) << table;
    const std::vector<std::string> first = RowsOfReplicate(rows, "1"), second = RowsOfReplicate(rows, "2"),
                                   third = RowsOfReplicate(rows, "3");
    // Without this check a table that had no rows for the later replicates could go unnoticed.
    EXPECT_FALSE(second.empty()) << table;
    EXPECT_NE(first, second) << table;
    EXPECT_NE(second, third) << table;
  }
  // The fixed-width files: every block's header ends with its replicate.
  const std::string& sample = sweep.files.at("out/Sampleb.txt");
  size_t headers = 0;
  // The match includes the blank that ends the header line. Three sets of three replicates give
  // the nine blocks expected below.
  for (const std::string& line : Lines(sample)) headers += line.ends_with("TruncF  Replic ") ? 1 : 0;
  EXPECT_EQ(headers, 9u);
  EXPECT_EQ(sweep.err.find("varokin run: set "), std::string::npos) << "a sweep names tasks";
  // Tasks are numbered set by set, with the replicates inside: set 2, replicate 2 of 3 is (2 - 1)
  // x 3 + 2 = 5.
  EXPECT_NE(sweep.err.find("varokin run: task 5 of 9 (set 2, replicate 2; b.txt line 3), stream seed "),
            std::string::npos)
      << sweep.err;
}

TEST(Sweep, ATaskAloneHoldsItsRowsOfTheWholeRun) {
  // Task 4 is set 2, replicate 2.
  const std::vector<std::string> args{"run", "b.txt", "--seed", "9", "--replicates", "2", "--out", "out"};
  // The whole run, with the same seed and options, supplies the rows that the single task must
  // reproduce.
  const CommandRun whole = RunCommandWith(args, {{"b.txt", ExampleBatch()}});
  std::vector<std::string> task4 = args;
  // With two replicates, task 4 is (2 - 1) x 2 + 2: set 2, replicate 2.
  task4.insert(task4.end(), {"--task", "4"});
  const CommandRun alone = RunCommandWith(task4, {{"b.txt", ExampleBatch()}});
  ASSERT_EQ(alone.status, 0) << alone.err;
  EXPECT_NE(alone.err.find("varokin run: task 4 of 6 (set 2, replicate 2; b.txt line 3), stream seed "),
            std::string::npos)
      << alone.err;
  // The description that a merge looks for in each part folder.
  EXPECT_TRUE(alone.files.count("out/part.json"));
  for (const char* table : {"sets", "species", "community", "unit_counts", "time_series"}) {
    const std::string name = std::string("out/tables/") + table + ".csv";
    std::vector<std::string> rows = Lines(alone.files.at(name));
    // The rows of the whole run are picked by their numbers, which leaves its header out, so the
    // header has to go here as well. The table must have at least that one line.
    rows.erase(rows.begin());  // the header
    ASSERT_FALSE(rows.empty()) << table;
    std::vector<std::string> inWhole;
    for (const std::string& row : Lines(whole.files.at(name))) {
      // The first two columns are set and replicate. The commas are part of the match, so set 22
      // or replicate 20 is not taken.
      if (row.rfind("2,2,", 0) == 0) inWhole.push_back(row);
    }
    EXPECT_EQ(rows, inWhole) << table;
  }
}

TEST(Sweep, AFailedTaskKeepsTheTasksBeforeItOnEveryRoute) {
  // Set 2 places more individuals than 32 bits hold: task 3 (set 2,
  // replicate 1) stops; tasks 1 and 2 stay, whichever route ran them.
  const std::map<std::string, std::string> inputs{
      {"b.txt", ExampleWith(3, [](auto& columns) { columns[8] = "1.0e30"; })}};
  // No --sets here: the run covers all three sets with two replicates, and its third task is the
  // one that fails.
  const std::vector<std::string> args{"run", "b.txt", "--seed", "3", "--replicates", "2", "--out", "out"};
  // The files to expect come from a run of set 1 alone on the unchanged batch. With two replicates
  // that is exactly tasks 1 and 2.
  std::vector<std::string> setOne = args;
  setOne.insert(setOne.end(), {"--sets", "1"});
  const CommandRun kept = RunCommandWith(setOne, {{"b.txt", ExampleBatch()}});
  ASSERT_EQ(kept.status, 0) << kept.err;
  const std::string message =
      "varokin run: task 3 of 6 (set 2, replicate 1; b.txt line 3) failed: Number of individuals too large to "
      "place; the result files hold the 2 tasks before it, complete (the lines of the failed task were removed)";
  // datapackage.json names the run, whose parameter file and chosen sets
  // differ; every other file holds the same.
  std::map<std::string, std::string> keptFiles = OutFiles(kept);
  // Taken out of both sides before comparing, here and in the loop.
  keptFiles.erase("tables/datapackage.json");
  // With more than one job, tasks after the third may have run by the time it fails. Nothing of
  // theirs may show in the results, so the same files are expected for each number of jobs.
  for (const char* jobs : {"1", "2", "3"}) {
    std::vector<std::string> arguments = args;
    arguments.insert(arguments.end(), {"--jobs", jobs});
    const CommandRun run = RunCommandWith(arguments, inputs);
    // A run that fails on the way ends with 1, unlike a refused command, which ends with 2.
    EXPECT_EQ(run.status, 1) << jobs;
    EXPECT_EQ(LastLine(run.err), message) << "--jobs " << jobs << "\n" << run.err;
    std::map<std::string, std::string> files = OutFiles(run);
    // The erase does real work inside the check: it takes the file out before the comparison
    // below, and the count of 1 shows that the failed run still wrote it.
    EXPECT_EQ(files.erase("tables/datapackage.json"), 1u);
    EXPECT_EQ(files, keptFiles) << "--jobs " << jobs;
  }
}

TEST(Sweep, TasksAtOnceAreFewerWhenTheirMemoryDoesNotFit) {
  // Set 2's community of 100000 species on a grid of 1000 x 1000 cells, each
  // species up to a million per cell, might need terabytes: one task at a
  // time, and the run says so. (Its arrays before the community is placed
  // fit, so it is not refused up front; its species are then too large to
  // place.)
  const CommandRun run = RunCommandWith({"run", "b.txt", "--seed", "3", "--jobs", "2", "--out", "out"},
                                        {{"b.txt", ExampleWith(3, [](auto& columns) {
                                            columns[0] = "1000";
                                            columns[7] = "100000";
                                            columns[8] = "1000000.0";
                                          })}});
  // The amounts depend on the machine the test runs on, so only the fixed text around them is
  // looked for.
  EXPECT_NE(run.err.find(" MB are available: running 1 at once\n"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("varokin run: 2 tasks at once would need about "), std::string::npos) << run.err;

  struct Case {
    int32_t wanted;
    double taskBytes, available;
    int32_t workers;
  };
  // The number of workers is how many times taskBytes goes into available, at least 1 and at most
  // the number wanted: 3.5e9 over 1e9 gives 3, 0.5e9 over 1e9 still gives 1, and 8e9 over 1e9 is
  // held to the 4 wanted. A task of 0 bytes sets no limit, so all 8 may run.
  for (const Case& c : {Case{4, 1e9, 8e9, 4}, Case{4, 1e9, 3.5e9, 3}, Case{4, 1e9, 0.5e9, 1}, Case{2, 1e30, 8e9, 1},
                        Case{1, 1e12, 1e9, 1}, Case{8, 0.0, 1e9, 8}}) {
    EXPECT_EQ(WorkersThatFit(c.wanted, c.taskBytes, c.available), c.workers)
        << c.wanted << " x " << c.taskBytes << " in " << c.available;
  }
}

TEST(Sweep, TasksCountsTheTasksOfARun) {
  struct Case {
    std::vector<std::string> options;
    std::string out;
  };
  // Sets times replicates: 3 x 1, 3 x 4, and, with --sets 2-3, 2 x 5.
  for (const Case& c :
       {Case{{}, "3\n"}, Case{{"--replicates", "4"}, "12\n"}, Case{{"--sets", "2-3", "--replicates", "5"}, "10\n"}}) {
    std::vector<std::string> arguments{"tasks", "b.txt"};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    const CommandRun run = RunCommandWith(arguments, {{"b.txt", ExampleBatch()}});
    EXPECT_EQ(run.status, 0) << run.err;
    // Standard output holds the number and nothing else, so a script can read it. The remark on
    // memory goes to standard error.
    EXPECT_EQ(run.out, c.out);
    EXPECT_NE(run.err.find("MB of memory"), std::string::npos) << run.err;
  }
  const CommandRun memory = RunCommandWith({"tasks", "b.txt", "--memory"}, {{"b.txt", ExampleBatch()}});
  EXPECT_EQ(memory.status, 0);
  // stoi throws unless the output begins with a number, so this also checks its form.
  EXPECT_GE(std::stoi(memory.out), 12);  // the program's own share at least
}

// Each case must end with status 2 before a task starts, so not one result file may exist
// afterwards.
TEST(Sweep, OptionsThatDoNotGoTogetherAreRefused) {
  struct Case {
    std::vector<std::string> options;
    std::string message;
  };
  const std::string oneStream =
      "varokin run: --one-stream runs all sets one after the other in one random stream and cannot be combined "
      "with --replicates, --jobs or --task (each replicate has a stream of its own)";
  // Where the message is empty, only the status and the absence of files are checked. Range errors
  // name the first task that does not exist: of 2-7 in a run of 6 tasks, that is 7.
  for (const Case& c : {
           Case{{"--one-stream", "--replicates", "2"}, oneStream},
           Case{{"--one-stream", "--jobs", "2"}, oneStream},
           Case{{"--one-stream", "--task", "1"}, oneStream},
           Case{{"--task", "2", "--jobs", "2"}, "varokin run: --task runs one task alone; --jobs does not go with it"},
           Case{{"--task", "2"},
                "varokin run: --task needs --seed: every task of a run starts its stream from the run's seed, so all "
                "its parts must have the same"},
           Case{{"--task", "7", "--replicates", "2", "--seed", "1"},
                "varokin run: --task 7: the run has 6 tasks (3 sets x 2 replicates)"},
           Case{{"--replicates", "0"}, ""},
           Case{{"--jobs", "-1"}, ""},
           Case{{"--task", "0"},
                "varokin run: --task: '0' is not a task number or a range of them (the tasks are numbered from 1: 5, "
                "or 3-10) (see varokin run --help)"},
           Case{{"--task", "4-2", "--seed", "1"},
                "varokin run: --task: '4-2' is not a task number or a range of them (the tasks are numbered from 1: "
                "5, or 3-10) (see varokin run --help)"},
           Case{{"--task", "2-7", "--replicates", "2", "--seed", "1"},
                "varokin run: --task 7: the run has 6 tasks (3 sets x 2 replicates)"},
       }) {
    // No seed is given here, because the case of --task 2 alone must be refused for lacking one.
    // Cases that have to get past that check bring their own.
    std::vector<std::string> arguments{"run", "b.txt", "--out", "out"};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    const CommandRun run = RunCommandWith(arguments, {{"b.txt", ExampleBatch()}});
    EXPECT_EQ(run.status, 2) << c.options.front();
    if (!c.message.empty()) {
      EXPECT_EQ(LastLine(run.err), c.message);
    }
    EXPECT_EQ(OutFiles(run).size(), 0u) << "nothing ran";
  }
}

// All the cases start from the same six good parts and change either the files or the list of
// folders. A refusal must come before the first file is written.
TEST(Sweep, MergeRefusesPartsThatAreNotOneWholeRun) {
  const Scenario scenario = Scenarios().front();
  const std::vector<std::string> sweep{"--seed", "2", "--replicates", "2"};
  const std::map<std::string, std::string> parts = PartsOf(scenario, sweep, {1, 2, 3, 4, 5, 6});
  std::map<std::string, std::string> otherSeed = parts;
  // Overwrites part 4 with the same task run from seed 3; the other five parts keep seed 2.
  for (const auto& [name, contents] : PartsOf(scenario, {"--seed", "3", "--replicates", "2"}, {4}))
    otherSeed[name] = contents;
  std::map<std::string, std::string> outside = parts;
  // A reference into the map, so the edit below changes the copy in outside and leaves parts
  // alone.
  std::string& info = outside.at("parts/2/part.json");
  const std::string name = "\"name\": \"";
  // Puts "../" in front of the first file name in the description of task 2, so that
  // DistributionExample.txt would land outside its folder.
  info.insert(info.find(name) + name.size(), "../");

  struct Case {
    std::string what;
    std::map<std::string, std::string> inputs;
    std::vector<int> tasks;
    std::string message;
  };
  // Missing tasks are listed as ranges: with 1, 3 and 6 given, the rest is "2, 4-5". A part whose
  // description is refused does not count as present, which is why the last case also reports task
  // 2 as missing.
  for (const Case& c : {
           Case{"missing tasks",
                parts,
                {1, 3, 6},
                "varokin merge: the run has 6 tasks; missing tasks 2, 4-5 (nothing was written)"},
           Case{"a task twice",
                parts,
                {1, 2, 3, 3, 4, 5, 6},
                "varokin merge: task 3 is in two parts: 'parts/3' and 'parts/3' (nothing was written)"},
           Case{"another seed",
                otherSeed,
                {1, 2, 3, 4, 5, 6},
                "varokin merge: 'parts/1' and 'parts/4' are parts of different runs: they differ in the seed (2 in the "
                "first, 3 in the second) (nothing was written)"},
           Case{"no part",
                parts,
                {1, 2, 3, 4, 5, 6, 7},
                "varokin merge: 'parts/7' is no complete part folder (it has no part.json) (nothing was written)"},
           Case{"a file outside its folder",
                outside,
                {1, 2, 3, 4, 5, 6},
                "varokin merge: parts/2/part.json is not a part's description: '../DistributionExample.txt' is not "
                "the name of one of the run's files; the run has 6 tasks; missing task 2 (nothing was written)"},
       }) {
    // The same numbers name the folders, so the 7 in the "no part" case points to a folder that is
    // not among the inputs.
    const CommandRun merged = Merge(c.inputs, c.tasks);
    EXPECT_EQ(merged.status, 2) << c.what;
    EXPECT_EQ(LastLine(merged.err), c.message) << c.what;
    // Backs up the "nothing was written" of the messages.
    EXPECT_EQ(OutFiles(merged).size(), 0u) << c.what;
  }
}

}  // namespace
}  // namespace varokin
