// Parts joined into the files of their run: a part's lines after the
// headings, and merge, which checks every part completely (its files against
// their checksums, its task where the run's numbering puts it, the headings
// alike in every part) before it writes anything, names every fault in one
// line, and writes the first part's headings, then every task's lines in task
// order, with the tables' datapackage.json.
#include "run/sweep/part_merge.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "results/data_package.h"
#include "run/sweep/part_lines.h"
#include "run/sweep/task_part.h"
#include "support/file_contents.h"
#include "support/temporary_directory.h"

namespace varokin {
namespace {

namespace fs = std::filesystem;

// The order counts: the case of another seed changes entry 0. The ending p must agree with the
// names Cellsp.txt below, and with one replicate task n is set n, replicate 1.
const IdentityFields kRun{{"seed", "7"}, {"replicates", "1"}, {"sets", "all"}, {"tables", "yes"}, {"ending", "p"}};

using testing::FileContents;

// Every file below a folder with its contents.
std::map<std::string, std::string> FolderContents(const fs::path& folder) {
  std::map<std::string, std::string> files;
  std::error_code error;
  // With the error code, a folder that does not exist gives an empty map instead of an exception.
  for (const auto& entry : fs::recursive_directory_iterator(folder, error)) {
    // Keyed by the path below the folder, so tables/sets.csv and a file of that name at the top
    // stay apart. Folders themselves are left out, so an empty one does not show in a comparison.
    if (entry.is_regular_file()) files[fs::relative(entry.path(), folder).string()] = FileContents(entry.path());
  }
  return files;
}

// Part folders and the result folder out side by side in one temporary directory; an object of its
// own gives a test or case untouched parts.
struct Parts {
  // Task `task` of `tasks` (set `task`, replicate 1): its Cells file and
  // table, headings first, completed with their checksums.
  fs::path Part(int32_t task, int32_t tasks = 3, const IdentityFields& run = kRun) {
    const fs::path folder = dir / ("task-" + std::to_string(task));
    fs::create_directories(folder / "tables");
    // The stream is a temporary, closed at the end of the statement, so the bytes are on disk
    // before CompletePart measures them.
    std::ofstream(folder / "Cellsp.txt") << "heading\ntask " << task << "\n";
    std::ofstream(folder / "tables" / "sets.csv") << "set,replicate\n" << task << ",1\n";
    // Heading lengths in bytes: "heading\n" is 8 and "set,replicate\n" is 14. Whoever changes a
    // heading above must change its number here, or the split falls inside a line.
    CompletePart(folder,
                 PartInfo{run, task, tasks, task, 1, {{"Cellsp.txt", 8, 0, ""}, {"tables/sets.csv", 14, 0, ""}}});
    return folder;
  }
  std::vector<fs::path> Whole() { return {Part(1), Part(2), Part(3)}; }
  // merge of the folders into out: status, standard output and error.
  std::tuple<int, std::string, std::string> Merge(const std::vector<fs::path>& folders, bool force = false) {
    std::vector<std::string> names;
    for (const fs::path& folder : folders) names.push_back(folder.string());
    std::ostringstream out, err;
    // Goes through the command itself rather than the functions under it, so status and messages
    // are those a user gets.
    const int status = MergeCommand(names, Out(), force, out, err);
    return {status, out.str(), err.str()};
  }
  std::string Out() const { return (dir / "out").string(); }
  std::string OutFile(const std::string& name) const { return FileContents(fs::path(Out()) / name); }

  testing::TemporaryDirectory dir{"varokin-merge"};
};

TEST(PartLines, TheTasksLinesOfEachFileCheckedAgainstItsChecksum) {
  Parts p;
  const fs::path folder = p.Part(2);
  // The last argument is the name the part goes by in messages, quotes included, as the missing
  // file below shows.
  const PartLines lines(folder, *ReadPartInfo(folder), "'part 2'");
  EXPECT_EQ(lines.HeadingsOf("Cellsp.txt"), "heading\n");
  EXPECT_EQ(lines.LinesOf("Cellsp.txt"), "task 2\n");
  EXPECT_EQ(lines.LinesOf("tables/sets.csv"), "2,1\n");
  try {
    // Asking for a file outside the part's list throws; the ADD_FAILURE after it is reached when
    // nothing was thrown.
    lines.LinesOf("Samplep.txt");
    ADD_FAILURE() << "a file the part does not hold";
  } catch (const FileProblem& problem) {
    EXPECT_EQ(problem.Message(), "'part 2' has no Samplep.txt");
  }
  // Both texts are 15 bytes, so the size check passes and the checksum has to tell them apart. The
  // constructor throws, before any lines are asked for.
  std::ofstream(folder / "Cellsp.txt") << "heading\ntask 3\n";  // as long, but not the same
  EXPECT_THROW(PartLines(folder, *ReadPartInfo(folder), "'part 2'"), FileProblem);
  // A listed file that is gone is refused by the constructor as well.
  fs::remove(folder / "Cellsp.txt");
  EXPECT_THROW(PartLines(folder, *ReadPartInfo(folder), "'part 2'"), FileProblem);
}

TEST(PartMerge, TheHeadingsOnceThenEveryTaskInOrderAndTheDataPackage) {
  Parts p;
  const std::vector<fs::path> parts = p.Whole();
  // Given as 3, 1, 2 to show that the order of the result comes from the task numbers in
  // part.json, not from the arguments.
  const auto [status, out, err] = p.Merge({parts[2], parts[0], parts[1]});
  EXPECT_EQ(status, 0) << err;
  EXPECT_EQ(p.OutFile("Cellsp.txt"), "heading\ntask 1\ntask 2\ntask 3\n");
  EXPECT_EQ(p.OutFile("tables/sets.csv"), "set,replicate\n1,1\n2,1\n3,1\n");
  // datapackage.json names the run the parts are of, as a run's own does.
  const Checked<PartInfo> info = ReadPartInfo(parts[0]);
  ASSERT_TRUE(info);
  EXPECT_EQ(p.OutFile("tables/datapackage.json"), DataPackageText(info->run));
  // Guards the comparison above: if both texts were alike, it would hold even with the run left
  // out.
  EXPECT_NE(p.OutFile("tables/datapackage.json"), DataPackageText());
  // Tables are reported as their folder, on one line, not file by file.
  EXPECT_EQ(out, p.Out() + "/Cellsp.txt\n" + p.Out() + "/tables\n");
  // The three are Cellsp.txt, tables/sets.csv and tables/datapackage.json.
  EXPECT_EQ(FolderContents(p.Out()).size(), 3u) << "no temporary file is left";
}

// A fault made in the whole run's parts before the merge: the one line
// merge ends with, naming every fault.
struct Tampering {
  std::string what;
  // Changes the parts on disk, or the choice of them, and returns the folders to hand to merge;
  // the vector it gets holds tasks 1 to 3 at indexes 0 to 2.
  std::function<std::vector<fs::path>(Parts&, std::vector<fs::path>&)> make;
  // Marks such as <1> or <copy> stand for folders whose paths are known once the test runs.
  std::string message;  // after "varokin merge: ", before " (nothing was written)"
};

TEST(PartMerge, EveryFaultIsNamedInOneLineAndNothingIsWritten) {
  // Rewrites part.json alone. The files and their recorded checksums stay in agreement, so a case
  // made with it gets past the checksum test and meets the check it is meant for.
  const auto edit = [](const fs::path& folder, const std::function<void(PartInfo&)>& change) {
    PartInfo info = *ReadPartInfo(folder);
    change(info);
    WritePartInfo(folder, info);
  };
  const std::vector<Tampering> cases{
      {"a missing task",
       [](Parts&, std::vector<fs::path>& w) {
         return std::vector{w[0], w[2]};
       },
       "the run has 3 tasks; missing task 2"},
      {"incomplete and missing at once, in numeric order",
       [](Parts&, std::vector<fs::path>& w) {
         // The folder still stands without its part.json, so task 2 counts as begun, while task 3,
         // not handed over at all, counts as missing.
         fs::remove(w[1] / kPartInfoName);
         return std::vector{w[0], w[1]};
       },
       "incomplete (begun, no part.json): task 2; the run has 3 tasks; missing task 3"},
      {"another seed",
       [&](Parts& p, std::vector<fs::path>& w) {
         const fs::path other = p.dir / "other";
         fs::rename(w[2], other);
         // Entry 0 of the run is the seed, 7 in the other two parts.
         edit(other, [](PartInfo& info) { info.run[0].second = "8"; });
         return std::vector{w[0], w[1], other};
       },
       "'<1>' and '<other>' are parts of different runs: they differ in the seed (7 in the first, 8 in the second)"},
      {"a task twice",
       [](Parts&, std::vector<fs::path>& w) {
         return std::vector{w[0], w[1], w[2], w[2]};
       },
       "task 3 is in two parts: '<3>' and '<3>'"},
      {"a file edited after its task",
       [](Parts&, std::vector<fs::path>& w) {
         // As long as the "task 2" it replaces, so the size still fits and the checksum catches
         // it.
         std::ofstream(w[1] / "Cellsp.txt") << "heading\ntask 9\n";
         return w;
       },
       "<2>/Cellsp.txt is not the file its part.json names (its SHA-256 checksum differs): it changed after its task "
       "completed"},
      {"a file cut short",
       [](Parts&, std::vector<fs::path>& w) {
         // The table is 14 bytes of heading and the 4 of "3,1\n", 18 in all; the cut leaves the
         // heading and takes the task's line.
         fs::resize_file(w[2] / "tables" / "sets.csv", 14);
         return w;
       },
       "<3>/tables/sets.csv holds 14 bytes, not the 18 its part.json names"},
      {"a file missing",
       [](Parts&, std::vector<fs::path>& w) {
         fs::remove(w[0] / "tables" / "sets.csv");
         return w;
       },
       "cannot read <1>/tables/sets.csv"},
      {"a part without one of the files",
       [&](Parts&, std::vector<fs::path>& w) {
         // Drops tables/sets.csv from the list and leaves it on disk: what is compared between
         // parts is the list in part.json.
         edit(w[1], [](PartInfo& info) { info.files.pop_back(); });
         return w;
       },
       "'<2>' does not hold the files '<1>' holds"},
      {"task numbers swapped",
       [&](Parts&, std::vector<fs::path>& w) {
         // Tasks 1 to 3 are still there once each, so nothing is missing or double; the set
         // betrays the swap, since task 2 has to be set 2. Both faults are named, in order of task
         // number, which puts folder <3> first.
         edit(w[1], [](PartInfo& info) { info.task = 3; });
         edit(w[2], [](PartInfo& info) { info.task = 2; });
         return w;
       },
       "'<3>' names task 2 as set 3, replicate 1; in the run's numbering task 2 is set 2, replicate 1; '<2>' names "
       "task 3 as set 2, replicate 1; in the run's numbering task 3 is set 3, replicate 1"},
      {"set and replicate edited",
       [&](Parts&, std::vector<fs::path>& w) {
         // The run has one replicate to a set, so replicate 2 lies outside its numbering.
         edit(w[2], [](PartInfo& info) {
           info.set = 1;
           info.replicate = 2;
         });
         return w;
       },
       "'<3>' names task 3 as set 1, replicate 2; in the run's numbering task 3 is set 3, replicate 1"},
      {"a copy relabelled as another task",
       [&](Parts& p, std::vector<fs::path>& w) {
         const fs::path copy = p.dir / "copy";
         fs::copy(w[0], copy, fs::copy_options::recursive);
         // Task and set are changed together, so the numbering holds and the checksums are true;
         // what gives the copy away is that its files equal those of task 1.
         edit(copy, [](PartInfo& info) {
           info.task = 2;
           info.set = 2;
         });
         return std::vector{w[0], copy, w[2]};
       },
       "'<copy>' (task 2) holds the very files of '<1>' (task 1): a copy of another task's part"},
      {"heading bytes shifted",
       [&](Parts&, std::vector<fs::path>& w) {
         // Byte 13 lies after "heading\ntask ", so part of the task's line would pass for heading.
         // The file is unchanged and its checksum holds; comparing headings across parts finds it.
         edit(w[2], [](PartInfo& info) { info.files[0].heading = 13; });
         return w;
       },
       "the headings of <3>/Cellsp.txt are not those of <1>/Cellsp.txt"},
  };
  for (const Tampering& c : cases) {
    Parts p;
    std::vector<fs::path> whole = p.Whole();
    // --out holds the files of an earlier merge, which stay as they are.
    ASSERT_EQ(std::get<0>(p.Merge(whole)), 0) << c.what;
    const std::map<std::string, std::string> before = FolderContents(p.Out());
    // Made after the first merge, so that merge sees whole parts and the second one the fault.
    const std::vector<fs::path> folders = c.make(p, whole);
    std::string message = c.message;
    for (const auto& [mark, folder] : {std::pair{std::string("<1>"), p.dir / "task-1"},
                                       {"<2>", p.dir / "task-2"},
                                       {"<3>", p.dir / "task-3"},
                                       {"<copy>", p.dir / "copy"},
                                       {"<other>", p.dir / "other"}}) {
      // Replaces each occurrence, as <3> stands twice in the case of a task given twice. It comes
      // to an end because a folder's path does not contain its mark.
      for (size_t at; (at = message.find(mark)) != std::string::npos;)
        message.replace(at, mark.size(), folder.string());
    }
    // Forced, since the result folder is already full: without it the refusal could come from the
    // folder instead of the fault.
    const auto [status, out, err] = p.Merge(folders, true);
    EXPECT_EQ(status, 2) << c.what;
    EXPECT_EQ(err, "varokin merge: " + message + " (nothing was written)\n") << c.what;
    EXPECT_EQ(out, "") << c.what;
    // Names and contents are both compared, so a file added, lost or rewritten by the refused
    // merge would show.
    EXPECT_EQ(FolderContents(p.Out()), before) << c.what;
  }
}

TEST(PartMerge, TheResultFolderMustBeNewOrEmptyUnlessForced) {
  Parts p;
  const std::vector<fs::path> whole = p.Whole();
  fs::create_directories(p.Out());
  std::ofstream(fs::path(p.Out()) / "Cellsp.txt") << "an earlier run\n";
  const auto [status, out, err] = p.Merge(whole);
  EXPECT_EQ(status, 2);
  EXPECT_EQ(err, "varokin merge: --out '" + p.Out() +
                     "' already holds files; merge into a new or empty folder, or add --force to overwrite them\n");
  EXPECT_EQ(p.OutFile("Cellsp.txt"), "an earlier run\n");
  // The same parts and folder with force alone added; the earlier text is replaced, not appended
  // to.
  EXPECT_EQ(std::get<0>(p.Merge(whole, true)), 0);
  EXPECT_EQ(p.OutFile("Cellsp.txt"), "heading\ntask 1\ntask 2\ntask 3\n");

  // The result folder may not be one of the parts, nor a file.
  std::ostringstream written, why;
  // Forced as well, to show that force permits overwriting results but not writing into a part
  // that is being read.
  EXPECT_EQ(
      MergeCommand({whole[0].string(), whole[1].string(), whole[2].string()}, whole[1].string(), true, written, why),
      2);
  EXPECT_EQ(why.str(),
            "varokin merge: --out '" + whole[1].string() + "' is one of the parts; merge into another folder\n");
  // New parts, because the result path of the first ones is a folder by now and has to be a plain
  // file here.
  Parts intoAFile;
  const std::vector<fs::path> parts = intoAFile.Whole();
  std::ofstream(intoAFile.Out()) << "a file";
  const auto [fileStatus, fileOut, fileErr] = intoAFile.Merge(parts, true);
  EXPECT_EQ(fileStatus, 2);
  EXPECT_EQ(fileErr, "varokin merge: --out '" + intoAFile.Out() + "' is not a directory\n");
}

TEST(PartMerge, NumberRangesAsMessagesAndSlurmNameThem) {
  // Neighbours join into a range, 7, 8 and 9 to 7-9, and single numbers stay as they are. The
  // default separator has a space for messages; --array= lists pass a bare comma.
  EXPECT_EQ(NumberRanges({4, 7, 8, 9, 12}), "4, 7-9, 12");
  EXPECT_EQ(NumberRanges({1, 2, 3}, ","), "1-3");
  EXPECT_EQ(NumberRanges({}), "");
}

}  // namespace
}  // namespace varokin
