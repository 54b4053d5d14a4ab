// Result files that cannot be opened or written: a message naming the file,
// a clean end, and the other files kept.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstdlib>
#include <iostream>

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
  ASSERT_TRUE(file.Open("/dev/full", "Cells"));
  file.Line("a line that cannot reach the disk");
  EXPECT_THROW(file.Flush(), WriteFailure);

  const auto run =
      RunProgramWith(kAnswers, {{"b.txt", std::string(kHeader) + kLine + kLine}}, 1, {{"CellsA.txt", "/dev/full"}});
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.console.find(" Error while writing to file Cells.txt\n Press Enter to continue\n"), std::string::npos)
      << run.console;
  EXPECT_EQ(run.console.find("Model No.:    2"), std::string::npos);
  EXPECT_NE(run.files.at("DistributionA.txt").find("  Areal   SampA"), std::string::npos);
  // The failed file is named once, however often it is flushed later.
  EXPECT_EQ(run.console.find("Cells.txt"), run.console.rfind("Cells.txt"));
}

TEST(WriteFailure, TemplateFileOnAFullDisk) {
  const auto run = RunProgramWith("b\n\n", {}, 1, {{"Varokin.txt", "/dev/full"}});
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.console.find(" Error while writing to file Varokin.txt\n Press Enter to continue\n"), std::string::npos)
      << run.console;
}

// What is wrong with a run under a file-size limit, compared with the same
// run without it; empty when nothing is.
std::string LimitedRunProblems(const testing::ProgramRun& limited, const testing::ProgramRun& full, size_t limit) {
  std::string problems;
  if (limited.status != 0) problems += "status\n";
  if (limited.console.find(" Error while writing to file ") == std::string::npos) problems += "no message\n";
  if (!limited.console.ends_with(" Press Enter to continue\n")) problems += "no clean end\n";
  for (const auto& [name, contents] : full.files) {
    const auto written = limited.files.find(name);
    if (written == limited.files.end()) {
      problems += name + " missing\n";
    } else if (contents.size() <= limit ? written->second != contents
                                        : !contents.starts_with(written->second) || written->second.size() != limit) {
      // Every file holds what was written up to the limit.
      problems += name + " differs\n";
    }
  }
  return problems;
}

// Runs the batch under a file-size limit; ends the process with status 0
// when the run has no problem, 1 otherwise (the problems on standard error).
[[noreturn]] void RunUnderLimitAndExit(const std::string& batch, const testing::ProgramRun& full, size_t limit) {
  const rlimit size{limit, limit};
  setrlimit(RLIMIT_FSIZE, &size);
  const auto run = RunProgramWith(kAnswers, {{"b.txt", batch}});
  const std::string problems = LimitedRunProblems(run, full, limit);
  std::cerr << problems << run.console;
  std::_Exit(problems.empty() ? 0 : 1);
}

TEST(WriteFailureDeathTest, FileSizeLimitNamesTheFileAndKeepsWhatWasWritten) {
  // A limit below the size of the larger result files of three sets: they
  // stop at the limit, the smaller ones are complete. The limit holds for a
  // whole process, so the run goes in a child process; the child ends with
  // status 0 when the run ended cleanly (and is not stopped by the limit).
  constexpr size_t kLimit = 8192;
  const std::string batch = std::string(kHeader) + kLine + kLine + kLine;
  const auto full = RunProgramWith(kAnswers, {{"b.txt", batch}});
  ASSERT_GT(full.files.at("SampleA.txt").size(), kLimit);
  ASSERT_LT(full.files.at("SuccessionA.txt").size(), kLimit);
  EXPECT_EXIT(RunUnderLimitAndExit(batch, full, kLimit), ::testing::ExitedWithCode(0), "");
}

TEST(WriteFailure, UnopenableResultFileEndsWithAMessage) {
  const auto run = RunProgramWith(kAnswers, {{"b.txt", std::string(kHeader) + kLine}}, 1,
                                  {{"AnalysisA.txt", "/nonexistent-directory/AnalysisA.txt"}});
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.console.find(" Error while opening file AnalysisA.txt\nRuntime of program:"), std::string::npos);
}

}  // namespace
}  // namespace varokin
