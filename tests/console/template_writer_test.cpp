// Menu answer b writes the template batch file and ends.
#include <gtest/gtest.h>

#include "support/program_run.h"

namespace varokin {
namespace {

using testing::Lines;
using testing::RunProgramWith;

TEST(TemplateWriter, WritesTheTenLinesAndEnds) {
  const auto run = RunProgramWith("b\n\n", {});
  ASSERT_EQ(run.files.size(), 1u);
  const auto lines = Lines(run.files.at("Varokin.txt"));
  ASSERT_EQ(lines.size(), 10u);
  // "Disp" begins at 282 and is four characters long, so it closes the header at 286; the rows run
  // two characters further.
  EXPECT_EQ(lines[0].size(), 286u);
  EXPECT_EQ(lines[0].substr(282), "Disp");
  for (int row : {1, 3, 5, 7, 9}) EXPECT_EQ(lines[row].size(), 288u) << row;
  for (int blank : {2, 4, 6, 8}) EXPECT_EQ(lines[blank], " ") << blank;
  // Values are right-aligned: these five end at columns 7, 15, 22, 30 and 38.
  EXPECT_EQ(lines[1].substr(0, 38), "    100      20     12       4       4");
  EXPECT_NE(run.console.find("Runtime of program:   0hh  0min  0sec\n Press Enter to continue\n"), std::string::npos);
}

// Capital "S" and "B" are refused and "batch" counts as "b" by its first character, so the menu
// appears three times before the file is written.
TEST(MainMenu, RepeatsUntilSOrB) {
  const auto run = RunProgramWith("S\nB\nbatch\n\n", {});
  EXPECT_EQ(run.files.count("Varokin.txt"), 1u);
  size_t menus = 0;
  for (size_t at = run.console.find("What to do?"); at != std::string::npos;
       at = run.console.find("What to do?", at + 1))
    ++menus;
  EXPECT_EQ(menus, 3u);
}

// The inputs stop before the menu answer, after it, after the ending, and partway through the
// later questions.
TEST(Console, EndOfInputEndsCleanly) {
  for (const char* answers : {"", "s\n", "s\nA\n", "s\nA\nyes\nno\ng\n"}) {
    const auto run = RunProgramWith(answers, {});
    EXPECT_EQ(run.status, 0) << answers;
  }
}

}  // namespace
}  // namespace varokin
