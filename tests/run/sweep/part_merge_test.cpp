// Parts joined into the files of their run: a part's lines after the
// headings, and merge, which checks that the parts are the whole of one run
// and writes the first part's headings, then every task's lines in task
// order.
#include "run/sweep/part_merge.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "run/sweep/part_lines.h"
#include "run/sweep/task_part.h"
#include "support/temporary_directory.h"

namespace varokin {
namespace {

namespace fs = std::filesystem;

struct Parts {
  // Task `task` of `tasks`: its Cells file and table, headings first.
  fs::path Part(int32_t task, int32_t tasks = 3, const std::string& seed = "7") {
    const fs::path folder = dir / ("part-" + std::to_string(task));
    fs::create_directories(folder / "tables");
    std::ofstream(folder / "Cellsp.txt") << "heading\ntask " << task << "\n";
    std::ofstream(folder / "tables" / "sets.csv") << "set,replicate\n" << task << ",1\n";
    WritePartInfo(
        folder,
        PartInfo{
            {{"seed", seed}, {"ending", "p"}}, task, tasks, task, 1, {{"Cellsp.txt", 8}, {"tables/sets.csv", 14}}});
    return folder;
  }
  // merge of the folders into out: status, standard output and error.
  std::tuple<int, std::string, std::string> Merge(const std::vector<fs::path>& folders) {
    std::vector<std::string> names;
    for (const fs::path& folder : folders) names.push_back(folder.string());
    std::ostringstream out, err;
    const int status = MergeCommand(names, Out(), out, err);
    return {status, out.str(), err.str()};
  }
  std::string Out() const { return (dir / "out").string(); }
  std::string OutFile(const std::string& name) const {
    std::ifstream file(fs::path(Out()) / name);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
  }

  testing::TemporaryDirectory dir{"varokin-merge"};
};

TEST(PartLines, TheTasksLinesOfEachFile) {
  Parts p;
  const fs::path folder = p.Part(2);
  const PartLines lines(folder, *ReadPartInfo(folder), "'part 2'");
  EXPECT_EQ(lines.HeadingsOf("Cellsp.txt"), "heading\n");
  EXPECT_EQ(lines.LinesOf("Cellsp.txt"), "task 2\n");
  EXPECT_EQ(lines.LinesOf("tables/sets.csv"), "2,1\n");
  try {
    lines.LinesOf("Samplep.txt");
    ADD_FAILURE() << "a file the part does not hold";
  } catch (const FileProblem& problem) {
    EXPECT_EQ(problem.Message(), "'part 2' has no Samplep.txt");
  }
  fs::remove(folder / "Cellsp.txt");
  EXPECT_THROW(PartLines(folder, *ReadPartInfo(folder), "'part 2'"), FileProblem);
}

TEST(PartMerge, TheHeadingsOnceThenEveryTaskInOrder) {
  Parts p;
  const fs::path one = p.Part(1), two = p.Part(2), three = p.Part(3);
  const auto [status, out, err] = p.Merge({three, one, two});
  EXPECT_EQ(status, 0) << err;
  EXPECT_EQ(p.OutFile("Cellsp.txt"), "heading\ntask 1\ntask 2\ntask 3\n");
  EXPECT_EQ(p.OutFile("tables/sets.csv"), "set,replicate\n1,1\n2,1\n3,1\n");
  EXPECT_EQ(out, p.Out() + "/Cellsp.txt\n" + p.Out() + "/tables\n");
}

TEST(PartMerge, PartsThatAreNotOneWholeRunAreRefused) {
  Parts p;
  const fs::path one = p.Part(1), two = p.Part(2), three = p.Part(3);
  const fs::path other = p.dir / "other";
  fs::copy(three, other, fs::copy_options::recursive);
  WritePartInfo(other,
                PartInfo{{{"seed", "8"}, {"ending", "p"}}, 3, 3, 3, 1, {{"Cellsp.txt", 8}, {"tables/sets.csv", 14}}});
  const fs::path lacking = p.dir / "lacking";
  fs::copy(three, lacking, fs::copy_options::recursive);
  WritePartInfo(lacking, PartInfo{{{"seed", "7"}, {"ending", "p"}}, 3, 3, 3, 1, {{"tables/sets.csv", 14}}});
  struct Case {
    std::vector<fs::path> folders;
    int status;
    std::string message;
  };
  for (const Case& c : {
           Case{{one, three}, 2, "the run has 3 tasks; missing task 2"},
           Case{{one, two, other},
                2,
                "'" + one.string() + "' and '" + other.string() +
                    "' are parts of different runs: they differ in the seed (7 in the first, 8 in the second)"},
           Case{{one, two, three, three},
                2,
                "task 3 is in two parts: '" + three.string() + "' and '" + three.string() + "'"},
           Case{{one, two, lacking}, 2, "'" + lacking.string() + "' has no Cellsp.txt"},
       }) {
    const auto [status, out, err] = p.Merge(c.folders);
    EXPECT_EQ(status, c.status) << c.message;
    EXPECT_EQ(err, "varokin merge: " + c.message + "\n");
    EXPECT_EQ(out, "");
  }
  // The result folder may not be one of the parts, nor a file.
  std::ostringstream out, err;
  EXPECT_EQ(MergeCommand({one.string(), two.string(), three.string()}, two.string(), out, err), 2);
  EXPECT_EQ(err.str(), "varokin merge: --out '" + two.string() + "' is one of the parts; merge into another folder\n");
  Parts intoAFile;
  const std::vector<fs::path> whole{intoAFile.Part(1), intoAFile.Part(2), intoAFile.Part(3)};
  std::ofstream(intoAFile.Out()) << "a file";
  const auto [status, written, why] = intoAFile.Merge(whole);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(why, "varokin merge: cannot write " + intoAFile.Out() + "/Cellsp.txt: Not a directory\n");
}

}  // namespace
}  // namespace varokin
