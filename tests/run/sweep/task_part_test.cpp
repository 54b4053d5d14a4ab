// A part folder's part.json written and read back, the run it names, what a
// part.json that does not describe a part is refused with, and a part's file
// split into its headings and the task's lines.
#include "run/sweep/task_part.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/temporary_directory.h"

namespace varokin {
namespace {

namespace fs = std::filesystem;

// The numbers agree with each other: with two replicates to a set, task 3 is set 2, replicate 1,
// as tasks 1 and 2 are the replicates of set 1, and 6 tasks make three sets. Sizes and checksums
// belong to no real file, which is enough for reading part.json but not for checking the files.
PartInfo ExamplePart() {
  RunIdentity run;
  run.version = "1.2.3";
  run.paramsSha256 = std::string(64, 'a');
  run.seed = 7;
  run.engine = "fast";
  run.replicates = 2;
  run.ending = "p";
  return PartInfo{PartIdentity(run),
                  3,
                  6,
                  2,
                  1,
                  {{"Cellsp.txt", 120, 130, std::string(64, 'c')}, {"tables/sets.csv", 45, 50, std::string(64, 'd')}}};
}

// The round trip of the description alone; neither writing nor reading it needs the files it
// lists.
TEST(TaskPart, WrittenAndReadBack) {
  const testing::TemporaryDirectory folder("varokin-part");
  WritePartInfo(folder.Path(), ExamplePart());
  // A finished write leaves nothing beside part.json under this name.
  EXPECT_FALSE(fs::exists(folder / "part.json.new"));
  const Checked<PartInfo> back = ReadPartInfo(folder.Path());
  // Asserted, not expected: the lines below reach into the value, which a failed read does not
  // have.
  ASSERT_TRUE(back) << back.Problem().Message();
  EXPECT_EQ(back->run, ExamplePart().run);
  EXPECT_EQ(back->task, 3);
  EXPECT_EQ(back->tasks, 6);
  EXPECT_EQ(back->set, 2);
  ASSERT_EQ(back->files.size(), 2u);
  EXPECT_EQ(back->files[1].name, "tables/sets.csv");
  EXPECT_EQ(back->files, ExamplePart().files);

  // A folder that is no folder cannot take a part.json.
  std::ofstream(folder / "file") << "x";
  try {
    WritePartInfo(folder / "file", ExamplePart());
    ADD_FAILURE() << "part.json written into a file";
  } catch (const FileProblem& problem) {
    // Searching backwards from position 0 makes this a test of the beginning. What follows the
    // colon is left open, because the system's wording of the reason varies.
    EXPECT_EQ(problem.Message().rfind("cannot write " + (folder / "file" / "part.json").string() + ": ", 0), 0u)
        << problem.Message();
  }
}

TEST(TaskPart, TheRunItNamesWithTheSameChecksumsAsTheJournal) {
  const IdentityFields fields = ExamplePart().run;
  // Order is compared along with the values, and other tests rely on it: the seed is entry 2.
  // Options that the example leaves unset still appear with their defaults, such as sets all and
  // source g, so two runs can be compared field by field.
  const IdentityFields expected{{"program_version", "1.2.3"},
                                {"parameter_file", "sha256:" + std::string(64, 'a')},
                                {"seed", "7"},
                                {"engine", "fast"},
                                {"replicates", "2"},
                                {"sets", "all"},
                                {"source", "g"},
                                {"distribution_file", ""},
                                {"body_weights", "no"},
                                {"matrix_file", ""},
                                {"initial", "no"},
                                {"grid_file", "no"},
                                {"tables", "yes"},
                                {"ending", "p"}};
  EXPECT_EQ(fields, expected);
}

TEST(TaskPart, WhatIsNoPartIsRefused) {
  const testing::TemporaryDirectory folder("varokin-no-part");
  const std::string path = (folder / "part.json").string();
  // An empty folder gets a message of its own, apart from the ones below for a part.json that is
  // there but unfit.
  EXPECT_EQ(ReadPartInfo(folder.Path()).Problem().Message(),
            "'" + folder.Path().string() + "' is no complete part folder (it has no part.json)");
  struct Case {
    std::string text, problem;
  };
  // Builds a description that is right but for what a case passes in, so the message can be put
  // down to that one thing. The ending A makes CellsA.txt a name of the run.
  const auto part = [](const std::string& files, const std::string& task = "3",
                       const std::string& run = "{\"ending\": \"A\"}") {
    return "{\"varokin_part\": 2, \"run\": " + run + ", \"task\": " + task +
           ", \"tasks\": 6, \"set\": 2, \"replicate\": 1, \"files\": [" + files + "]}";
  };
  // Heading 1 of 9 bytes by default; a heading of 10 is thus the smallest that is longer than the
  // file.
  const auto named = [](const std::string& name, const std::string& sha256 = std::string(64, 'a'),
                        const std::string& heading = "1") {
    return "{\"name\": \"" + name + "\", \"heading_bytes\": " + heading + ", \"bytes\": 9, \"sha256\": \"" + sha256 +
           "\"}";
  };
  const std::string file = named("CellsA.txt");
  // The name with \\n is an escape for JSON to read, so the name holds a real line break; the
  // message shows it escaped and stays on one line. The last case lists no files at all, which
  // leaves the task number, 7 of 6, as the reason.
  for (const Case& c : {
           Case{"{", "not JSON"},
           Case{"{\"varokin_part\": 1}", "not of a part format this program reads"},
           Case{"{\"varokin_part\": 2, \"run\": {}}", "a field is missing or of the wrong kind"},
           Case{part("{\"name\": \"CellsA.txt\", \"heading_bytes\": 1}"), "a field is missing or of the wrong kind"},
           // Only the run's own names, made from its ending.
           Case{part(named("../CellsA.txt")), "'../CellsA.txt' is not the name of one of the run's files"},
           Case{part(named("tables/x/y.csv")), "'tables/x/y.csv' is not the name of one of the run's files"},
           Case{part(named("tables/notes.csv")), "'tables/notes.csv' is not the name of one of the run's files"},
           Case{part(named("CellsB.txt")), "'CellsB.txt' is not the name of one of the run's files"},
           Case{part(named("Cells\\nA.txt")), "'Cells\\nA.txt' is not the name of one of the run's files"},
           Case{part(named("CellsA.txt", "abc")), "the checksum of CellsA.txt is not a SHA-256 checksum"},
           Case{part(named("CellsA.txt", std::string(64, 'a'), "10")),
                "the headings of CellsA.txt are longer than the file"},
           Case{part(file, "3", "{}"), "it names no ending of the run's result files"},
           Case{part(file, "3", "{\"ending\": \"/../A\"}"),
                "--ending '/../A' may not hold a '/': the result files stay in --out"},
           Case{part("", "7"), "task 7 of 6"},
       }) {
    std::ofstream(path, std::ios::trunc) << c.text;
    const Checked<PartInfo> info = ReadPartInfo(folder.Path());
    ASSERT_FALSE(info) << c.text;
    // The path comes first in each of these messages, so a user with many parts can tell which one
    // is meant.
    EXPECT_EQ(info.Problem().Message(), path + " is not a part's description: " + c.problem);
  }
}

TEST(TaskPart, CompletedWithTheSizeAndChecksumOfEveryFile) {
  const testing::TemporaryDirectory folder("varokin-complete-part");
  std::ofstream(folder / "Cellsp.txt") << "heading\nline of the task\n";
  PartInfo info = ExamplePart();
  // Given by name and heading length; the 0 and the empty checksum are for CompletePart to replace
  // from the file on disk.
  info.files = {{"Cellsp.txt", 8, 0, ""}};
  CompletePart(folder.Path(), info);
  const Checked<PartInfo> back = ReadPartInfo(folder.Path());
  ASSERT_TRUE(back);
  // 8 bytes of "heading\n" and 17 of "line of the task\n".
  EXPECT_EQ(back->files[0].bytes, 25u);
  // The SHA-256 of exactly the text written above, so editing that text means working out this
  // value anew.
  EXPECT_EQ(back->files[0].sha256, "a86ab188931ccde72289b67985b9d1c58802d73c0fee376defe0977e4bb980f8");
  // No value means no fault found.
  EXPECT_EQ(CheckPartFile(folder.Path(), back->files[0]), std::nullopt);
  // What stands in the folder for the task, and for another.
  using Kind = PartStanding::Kind;
  EXPECT_EQ(StandingOfPart(folder.Path(), info.run, 3, 6).kind, Kind::complete);
  // The part is whole, but for another task than the one asked about: that is other, with the
  // reason in why, not incomplete.
  const PartStanding otherTask = StandingOfPart(folder.Path(), info.run, 4, 6);
  EXPECT_EQ(otherTask.kind, Kind::other);
  EXPECT_EQ(otherTask.why, "it holds task 3 of 6, not task 4 of 6");
  IdentityFields otherSeed = info.run;
  // Entry 2 is the seed in the order PartIdentity gives.
  otherSeed[2].second = "8";
  EXPECT_EQ(StandingOfPart(folder.Path(), otherSeed, 3, 6).why, "the seed is 7 there, 8 now");
  // Five bytes more make 30. The run and task still match, so the part now stands as incomplete
  // instead of other.
  std::ofstream(folder / "Cellsp.txt", std::ios::app) << "more\n";
  const PartStanding changed = StandingOfPart(folder.Path(), info.run, 3, 6);
  EXPECT_EQ(changed.kind, Kind::incomplete);
  EXPECT_EQ(changed.why, (folder / "Cellsp.txt").string() + " holds 30 bytes, not the 25 its part.json names");
  // Without part.json the standing is none, although Cellsp.txt is still in the folder.
  RemovePartInfo(folder.Path());
  EXPECT_EQ(StandingOfPart(folder.Path(), info.run, 3, 6).kind, Kind::none);
}

// A part's files are the names its run makes from its ending, whatever
// characters the ending holds.
TEST(TaskPart, TheNamesOfAnyEndingAreAPartsOwn) {
  const testing::TemporaryDirectory folder("varokin-part-ending");
  // These cover a space at the front, a letter outside ASCII, a tab, both kinds of quotes, and a
  // long ending with a space at its end; they have to survive the JSON as well as the check of
  // names.
  for (const std::string ending : {"p", " a é+(", "x\ty'\"", "12345678901234567890123456789012 "}) {
    PartInfo part = ExamplePart();
    // By reference, so the change reaches the part's own run.
    for (auto& [name, value] : part.run) {
      if (name == "ending") value = ending;
    }
    // File names drop the spaces at the end of an ending and keep those in front: " a é+(" stays
    // whole, the last one loses its final space. The run itself keeps the ending as given.
    const std::string trimmed = ending.substr(0, ending.find_last_not_of(' ') + 1);
    const std::string sum(64, 'b');
    // Names in tables/ do not carry the ending. A heading of 0 bytes is accepted, for a file that
    // is the task's lines from its start.
    part.files = {{"Distribution" + trimmed + ".txt", 1, 5, sum},
                  {"Succession" + trimmed + ".txt", 0, 5, sum},
                  {"tables/datapackage.json", 3, 5, sum},
                  {"tables/unit_counts.csv", 2, 5, sum}};
    // Written directly and not through CompletePart, since these files do not exist and could not
    // be measured.
    WritePartInfo(folder.Path(), part);
    const Checked<PartInfo> back = ReadPartInfo(folder.Path());
    ASSERT_TRUE(back) << ending << ": " << back.Problem().Message();
    EXPECT_EQ(back->files.size(), 4u) << ending;
  }
}

TEST(TaskPart, AFileInItsHeadingsAndTheTasksLines) {
  const testing::TemporaryDirectory folder("varokin-part-file");
  std::ofstream(folder / "Cellsp.txt") << "heading\nline of the task\n";
  CompletePart(folder.Path(), PartInfo{{{"ending", "p"}}, 1, 1, 1, 1, {{"Cellsp.txt", 8, 0, ""}}});
  // A copy, because the result of ReadPartInfo is gone at the end of this statement and a
  // reference into it would dangle.
  PartFile file = ReadPartInfo(folder.Path())->files[0];
  // Cuts at the recorded heading length, byte 8, and does not look for line ends.
  const Checked<PartText> text = ReadPartFile(folder.Path(), file);
  ASSERT_TRUE(text);
  EXPECT_EQ(text->headings, "heading\n");
  EXPECT_EQ(text->lines, "line of the task\n");
  EXPECT_EQ(ReadPartFile(folder.Path(), {"Samplep.txt", 0, 0, ""}).Problem().Message(),
            "cannot read " + (folder / "Samplep.txt").string());
  EXPECT_EQ(ReadFileBytes(folder / "Cellsp.txt", 8, 4), "line");
  // The file has 25 bytes, so 5 are left from byte 20. Asking for 10 gives no value rather than a
  // short text that could pass for the whole.
  EXPECT_EQ(ReadFileBytes(folder / "Cellsp.txt", 20, 10), std::nullopt);
}

}  // namespace
}  // namespace varokin
