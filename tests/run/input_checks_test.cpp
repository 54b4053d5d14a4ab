// The input files of a scripted run checked before any result file is
// made: the mainland matrix read once, when a chosen set needs it, and
// every chosen set's distribution read aside; a problem names the file.
#include "run/input_checks.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/run_room.h"
#include "support/run_scenarios.h"

namespace varokin {
namespace {

using testing::RunRoom;

// The message of the failure that CheckInputFiles throws, or "none" when it
// throws none.
std::string Problem(RunRoom& room) {
  try {
    CheckInputFiles(room.plan, room.state, room.stage);
  } catch (const Failure& failure) {
    return failure.Message();
  }
  return "none";
}

std::string RowOf51Values() {
  std::string row;
  for (int k = 0; k < 51; ++k) row += "1 ";
  return row + "\n";
}

std::string ThousandValues() {
  std::string text = "*\n";
  for (int k = 1000; k >= 1; --k) text += std::to_string(k) + "\n";
  return text;
}

std::string MainlandBatch() {
  return testing::ExampleWith(3, [](auto& columns) { columns[33] = "main"; });
}

TEST(InputChecks, TheMatrixIsReadOnceForTheMainlandSet) {
  const int32_t areal = ReadParameterSets("b.txt", MainlandBatch()).sets[1].parameters.Areal;
  struct Case {
    std::string what, matrix, problem;
    std::vector<int32_t> sets;
  };
  const std::string matrix = "the matrix file ";
  for (const Case& c : {
           Case{"a whole matrix", testing::Matrix(), "none", {}},
           Case{"too few rows",
                "capacities\n1 2\n",
                " has fewer rows than the grid has (Areal " + std::to_string(areal) + ")",
                {}},
           // The reader ends there without a message, as at a read error.
           Case{"a row of 51 values", "capacities\n" + RowOf51Values(), "", {}},
           // The rows echoed before are no reason.
           Case{"a row of 51 values after a whole row", "capacities\n1 2 3\n" + RowOf51Values(), "", {}},
           Case{"no mainland set chosen", "", "none", {1, 3}},
       }) {
    RunRoom room(MainlandBatch(), [&](RunOptions& o) {
      o.matrix = (std::filesystem::path(o.params).parent_path() / "m.txt").string();
      o.sets = c.sets;
    });
    if (!c.matrix.empty()) std::ofstream(room.options.matrix) << c.matrix;
    const bool named = c.problem != "none" && !c.problem.empty();
    EXPECT_EQ(Problem(room), named ? matrix + room.options.matrix + c.problem : c.problem) << c.what;
    EXPECT_EQ(room.state.mainland.MainlandLoaded, c.what == "a whole matrix") << c.what;
    if (c.what.starts_with("a row of 51 values")) {
      EXPECT_EQ(room.stage.Doing(), "reading the matrix file " + room.options.matrix);
    }
  }
  // A matrix that cannot be opened.
  RunRoom missing(MainlandBatch(), [](RunOptions& o) { o.matrix = "/nonexistent/m.txt"; });
  EXPECT_EQ(Problem(missing), "cannot open the matrix file /nonexistent/m.txt");
}

TEST(InputChecks, EveryChosenSetsDistributionIsReadAside) {
  const std::string assemblages =
      "Assemblages\n5 a b c d lgn 0.25 1.5 0.1\n*\n30\n20\n1\nend\n4 a b c d geo 25 15 10\n*\n3\n";
  struct Case {
    std::string what, name, contents;
    std::vector<int32_t> sets;
    std::string problem;  // after "the distribution file NAME, "
  };
  for (const Case& c : {
           Case{"two assemblages for three sets",
                "Ass.txt",
                assemblages,
                {},
                "set 3: the file has no further assemblage line"},
           Case{"the sets that have one", "Ass.txt", assemblages, {1, 2}, "none"},
           Case{"a distribution without values",
                "d.txt",
                "*\nnone\n",
                {},
                "set 1: Number of species less than 1; Error while reading data: none"},
           Case{"an assemblage line that does not read",
                "Ass.txt",
                "Assemblages\nx a b c d lgn 1 1 1\n*\n3\n",
                {},
                "Error while reading the species number from distribution file; x a b c d lgn 1 1 1"},
           Case{
               "an empty assemblage file", "Ass.txt", "", {}, "stopped without a message while reading its title line"},
           Case{"a file without a star line",
                "d.txt",
                "30\n20\n",
                {},
                "set 1: stopped without a message while reading its distribution"},
           // The values echoed before the end are no reason: a full block of
           // 1000 values, then the end of the file while the scan goes on.
           Case{"a block of 1000 values, then the end",
                "d.txt",
                ThousandValues(),
                {},
                "set 1: stopped without a message while reading its distribution"},
           // Set 2 read aside before set 3's assemblage line fails: only that
           // line's message counts.
           Case{"a bad line after a set read aside",
                "Ass.txt",
                "Assemblages\n5 a b c d lgn 0.25 1.5 0.1\n*\n30\n20\nend\n4 a b c d geo 25 15 10\n*\n3\n2\nend\n"
                "x a b c d lgn 1 1 1\n*\n3\n",
                {1, 3},
                "set 3: Error while reading the species number from distribution file; x a b c d lgn 1 1 1"},
       }) {
    RunRoom room(testing::ExampleBatch(), [&](RunOptions& o) {
      o.source = 'm';
      o.distribution = (std::filesystem::path(o.params).parent_path() / c.name).string();
      o.ending = "Ass";
      o.sets = c.sets;
    });
    std::ofstream(room.options.distribution) << c.contents;
    EXPECT_EQ(Problem(room),
              c.problem == "none" ? c.problem : "the distribution file " + room.options.distribution + ", " + c.problem)
        << c.what;
  }
}

}  // namespace
}  // namespace varokin
