// Console answers that are not what a question expects: names at the file
// prompts that are not readable files, binary bytes, lines of a megabyte,
// and input that ends anywhere. Every prompt repeats or the program ends
// cleanly.
#include <gtest/gtest.h>

#include "support/dialogue_run.h"
#include "support/program_run.h"

namespace varokin {
namespace {

using testing::BaseSet;
using testing::BatchFile;
using testing::Count;
using testing::DialogueAnswers;
using testing::ParameterSet;
using testing::RunProgramWith;
using testing::With;

const std::string kMegabyte(1024 * 1024, 'x');

// Names that no file prompt accepts: a directory, a missing file, a device
// that never ends its first line, an empty line, binary bytes, a megabyte.
const std::string kBadNames = std::string("folder\nmissing.txt\n/dev/zero\n\n\x01\xff\x80\n") + kMegabyte + "\n";
constexpr size_t kBadNameCount = 6;

std::string MatrixFile(int rows) {
  std::string file = "capacities\n";
  for (int r = 0; r < rows; ++r) file += "5 5 5 5 5 5 5 5 5 5\n";
  return file;
}

TEST(HostileConsole, FilePromptsRepeatForNamesThatAreNotReadableFiles) {
  const ParameterSet set = With(BaseSet(), {{"Source", "m"}, {"Succ", "main"}});
  const std::map<std::string, std::string> files = {
      {"dist.txt", "Ranks\n*\n500\n200\n100\n40\n"}, {"b.txt", BatchFile(set)}, {"m.txt", MatrixFile(10)}};
  const std::string answers =
      "s\nE\nno\nno\nm\n" + kBadNames + "dist.txt\nno\nyes\n" + kBadNames + "b.txt\n" + kBadNames + "m.txt\n\n";
  const auto run = RunProgramWith(answers, files, 1, {{"folder", "/"}});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(Count(run.console, " Name of distribution file (with extension)?\n"), kBadNameCount + 1);
  EXPECT_EQ(Count(run.console, " Name of batchfile (with extension)?\n"), kBadNameCount + 1);
  EXPECT_EQ(Count(run.console, " Name of matrix file (with extension)\n"), kBadNameCount + 1);
  std::string echoedRow;
  for (int k = 0; k < 10; ++k) echoedRow += "        5 ";
  EXPECT_EQ(Count(run.console, echoedRow + "\n"), 10u);  // the matrix was read
  EXPECT_NE(run.console.find(" End of batch file reached\n"), std::string::npos);
}

TEST(HostileConsole, BinaryAndMegabyteAnswers) {
  // Each question first gets binary bytes and a megabyte line. Character
  // answers read the line's first characters, so a megabyte of "s" is the
  // menu answer "s" and the ending is the first 50 characters; words and
  // numbers read the first word, so a megabyte of "yes " is "yes" and a
  // megabyte of digits is not a number.
  const std::string binary = std::string("\x00\x01\xfe\xff", 4) + "\n";
  std::string yesWords;
  while (yesWords.size() < kMegabyte.size()) yesWords += "yes ";
  const ParameterSet set = With(BaseSet(), {{"Areal", binary + std::string(1024 * 1024, '7') + "\n10"},
                                            {"Method", binary + kMegabyte + "\nseq"}});
  const std::string answers = binary + std::string(1024 * 1024, 's') + "\n" + std::string(1024 * 1024, 'E') + "\n" +
                              binary + "yes" + kMegabyte + "\nno\n" + yesWords + "\ng\n" + binary + "no\n" +
                              DialogueAnswers(set) + "\n";
  const auto run = RunProgramWith(answers, {});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(Count(run.console, "Sampling a grid (s) or generating batchfiles (b)?\n"), 2u);
  EXPECT_EQ(run.files.count("Distribution" + std::string(38, 'E')), 1u);
  // Asked again by the dialogue of a set without a study.
  EXPECT_EQ(Count(run.console, " Printing the initial species distribution (yes / no)?\n"), 3u + 1u);
  EXPECT_EQ(Count(run.console, " Printing grid properites (yes, no)?\n"), 1u);
  EXPECT_EQ(run.files.count("Grid" + std::string(46, 'E')), 1u);
  EXPECT_EQ(Count(run.console, " Batchrun (yes/no)?\n"), 2u);
  EXPECT_EQ(Count(run.console, " Length of the total grid \n"), 3u);
  EXPECT_EQ(Count(run.console, " Mode of sampling: Sequential adding (nested design)(seq),\n"), 3u);
  EXPECT_TRUE(run.console.ends_with(" Press Enter to continue\n"));
}

TEST(HostileConsole, EndingNamingAMissingDirectoryEnds) {
  const auto run = RunProgramWith("s\n/missing-directory/A\n", {});
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.console.find(" Error while opening file Distribution/missing-directory/A.txt\nRuntime of program:"),
            std::string::npos)
      << run.console;
}

TEST(HostileConsole, EndOfInputAtEveryPromptOfABatchRun) {
  // The distribution and batch file names, the matrix file name, the Enter
  // at the end: input that stops before any of them ends the run cleanly.
  const ParameterSet set = With(BaseSet(), {{"Source", "m"}, {"Succ", "main"}});
  const std::map<std::string, std::string> files = {
      {"dist.txt", "Ranks\n*\n500\n200\n100\n40\n"}, {"b.txt", BatchFile(set)}, {"m.txt", MatrixFile(10)}};
  const std::string answers = "s\nE\nno\nno\nm\nmissing.txt\ndist.txt\nno\nyes\nfolder\nb.txt\nmissing.txt\nm.txt\n\n";
  for (size_t cut = 0; cut != std::string::npos; cut = answers.find('\n', cut + 1)) {
    const auto run = RunProgramWith(answers.substr(0, cut), files, 1, {{"folder", "/"}});
    EXPECT_EQ(run.status, 0) << cut;
  }
}

}  // namespace
}  // namespace varokin
