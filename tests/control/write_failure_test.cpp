// Result files that cannot be opened or written: a message naming the file,
// a clean end, and the other files kept.
#include <gtest/gtest.h>

#include "io/text_file.h"
#include "support/program_run.h"

namespace varokin {
namespace {

using testing::RunProgramWith;

const char* kHeader = "header\n";
const char* kLine =
    "     20     10     10       1       3       1.0  lin         20    10.000 0.00000001   0.000   0.500   0.010   "
    "power   normal       6   3.000   1.000   0.900   0.000   2.000   0.000   rnd       rmd       2.000     1.500  "
    "0.014   0.014  0.00000010  sha      0.20   fix     r     no     0\n";
const std::string kAnswers = "s\nA\nno\nno\ng\nyes\nb.txt\n\n";

TEST(WriteFailure, FullDiskNamesTheFileAndEnds) {
  ResultFile file;
  // Opening the full device succeeds and Line does not throw, so the error surfaces only at Flush.
  ASSERT_TRUE(file.Open("/dev/full", "Cells"));
  file.Line("a line that cannot reach the disk");
  EXPECT_THROW(file.Flush(), WriteFailure);

  // The batch holds two sets so that the run has something left to skip: the failure must end it
  // before the second model starts, while the distribution file already written stays.
  const auto run = RunProgramWith(kAnswers, {{"b.txt", std::string(kHeader) + kLine + kLine}}, 1,
                                  {{"CellsA.txt", "/dev/full"}});
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.console.find(" Error while writing to file Cells.txt\n Press Enter to continue\n"), std::string::npos)
      << run.console;
  EXPECT_EQ(run.console.find("Model No.:    2"), std::string::npos);
  EXPECT_NE(run.files.at("DistributionA.txt").find("  Areal   SampA"), std::string::npos);
}

// The result file's name leads into a directory that does not exist, so opening itself fails,
// unlike the full device. This message carries the name with the run's ending, AnalysisA.txt,
// where the writing message says Cells.txt.
TEST(WriteFailure, UnopenableResultFileEndsWithAMessage) {
  const auto run = RunProgramWith(kAnswers, {{"b.txt", std::string(kHeader) + kLine}}, 1,
                                  {{"AnalysisA.txt", "/nonexistent-directory/AnalysisA.txt"}});
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.console.find(" Error while opening file AnalysisA.txt\nRuntime of program:"), std::string::npos);
}

}  // namespace
}  // namespace varokin
