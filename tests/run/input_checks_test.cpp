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
  // Only a Failure is turned into text; an exception of another type leaves this function and
  // fails the test. The check also works on room.state, so a caller that looks at the state must
  // call this first.
  try {
    CheckInputFiles(room.plan, room.state, room.stage);
  } catch (const Failure& failure) {
    return failure.Message();
  }
  return "none";
}

// One value more than the 50 that a row may hold. At two characters a value the row is 102
// characters long, well within the 300 that are read, so it is the count and not the length that
// is refused.
std::string RowOf51Values() {
  std::string row;
  for (int k = 0; k < 51; ++k) row += "1 ";
  return row + "\n";
}

// One value more than the 999 a distribution may have, with no closing line after them, so the
// scan is still going on when the file ends. The values run from 1000 down to 1, so none of them
// fails for not being above 0.
std::string ThousandValues() {
  std::string text = "*\n";
  for (int k = 1000; k >= 1; --k) text += std::to_string(k) + "\n";
  return text;
}

// The example batch with one column changed so that set 2 needs the mainland matrix. Sets 1 and 3
// do not need it, which the last case of the matrix test relies on.
std::string MainlandBatch() {
  return testing::ExampleWith(3, [](auto& columns) { columns[33] = "main"; });
}

// A matrix of rows rows of columns values, each value `value`.
std::string MatrixOf(int rows, int columns, const std::string& value = "3") {
  std::string text = "capacities\n";
  for (int r = 0; r < rows; ++r) {
    // Values are parted by one space and the last is followed directly by the line end. The edits
    // made to a 12 by 12 matrix below search for exactly this layout.
    for (int k = 0; k < columns; ++k) text += value + (k + 1 < columns ? " " : "\n");
  }
  return text;
}

TEST(InputChecks, TheMatrixIsCheckedWholeAndReadOnceForTheMainlandSet) {
  const int32_t areal = ReadParameterSets("b.txt", MainlandBatch()).sets[1].parameters.Areal;
  // The expected messages have the 12 of this set written into them, so a different example batch
  // must stop the test here instead of failing case by case.
  ASSERT_EQ(areal, 12);
  struct Case {
    std::string what, matrix, problem;  // problem after "the matrix file NAME"
    std::vector<int32_t> sets;
  };
  std::string withX = MatrixOf(12, 12);
  withX.replace(withX.rfind("3 3"), 3, "3 x");
  std::string negative = MatrixOf(12, 12);
  negative.replace(negative.find("\n3 ") + 1, 1, "-5");
  std::string blank = MatrixOf(12, 12);
  blank.replace(blank.find("\n3 3 3 3 3 3 3 3 3 3 3 3\n3") + 25, 0, "\n");
  const std::string perRow = " where the grid has 12 columns (Areal 12)";
  for (const Case& c : {
           Case{"a whole matrix", testing::Matrix(), "none", {}},
           Case{"a matrix of exactly the grid", MatrixOf(12, 12), "none", {}},
           Case{"rows and values beyond the grid, not read", MatrixOf(14, 20), "none", {}},
           Case{"an empty file",
                "",
                ": the file is empty (a matrix file holds a heading line, then one row of capacities per grid row)",
                {}},
           Case{"too few values in a row", "capacities\n1 2\n", " line 2: 2 values" + perRow, {}},
           Case{"too few rows",
                MatrixOf(5, 12),
                " line 7: the file ends after 5 rows of capacities where the grid has 12 (Areal 12)",
                {}},
           Case{"a blank line among the rows",
                blank,
                " line 3: the line is blank, which ends the matrix after 1 row where the grid has 12 (Areal 12)",
                {}},
           Case{"a value that is no number", withX, " line 13: value 12 'x' is not a whole number", {}},
           Case{"a negative capacity",
                negative,
                " line 2: value 1 '-5' is below 0 (a capacity is a number of individuals)",
                {}},
           Case{"a value longer than what is read of it",
                MatrixOf(12, 12, "0000000000005"),
                " line 2: value 1 '0000000000005' is longer than the 12 characters read of a capacity",
                {}},
           Case{"a row of 51 values",
                "capacities\n" + RowOf51Values(),
                " line 2: more than 50 values; a row is read as at most 50 values within its first 300 characters",
                {}},
           Case{"no mainland set chosen", "", "none", {1, 3}},
       }) {
    RunRoom room(MainlandBatch(), [&](RunOptions& o) {
      o.matrix = (std::filesystem::path(o.params).parent_path() / "m.txt").string();
      o.sets = c.sets;
    });
    // The case without a mainland set has no contents either, but its file is not made at all. Its
    // "none" therefore shows that a matrix no chosen set needs may even be absent.
    if (!c.matrix.empty() || c.what == "an empty file") std::ofstream(room.options.matrix) << c.matrix;
    EXPECT_EQ(Problem(room), c.problem == "none" ? c.problem : "the matrix file " + room.options.matrix + c.problem)
        << c.what;
    // This must follow the call of Problem, which fills the state. The matrix counts as loaded
    // only when it passed and a set needing it was chosen; a refused matrix leaves the flag unset.
    EXPECT_EQ(room.state.mainland.MainlandLoaded, c.problem == "none" && c.sets.empty()) << c.what;
  }
  // A matrix that cannot be opened.
  RunRoom missing(MainlandBatch(), [](RunOptions& o) { o.matrix = "/nonexistent/m.txt"; });
  EXPECT_EQ(Problem(missing), "cannot open the matrix file /nonexistent/m.txt");
}

TEST(InputChecks, EveryChosenSetsDistributionIsReadAside) {
  // Two assemblages for a batch of three sets. The second has no "end" line: the end of the file
  // closes it, which is accepted for a short list of values.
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
           Case{"an empty assemblage file", "Ass.txt", "", {}, "the file is empty"},
           Case{"a file without a star line",
                "d.txt",
                "30\n20\n",
                {},
                "set 1: the file ends while the distribution is looked for: its values follow a line beginning with "
                "'*', at most 999 of them, and end at a line that is not a number"},
           // The values echoed before the end are no reason: a full block of
           // 1000 values, then the end of the file while the scan goes on.
           Case{"a block of 1000 values, then the end",
                "d.txt",
                ThousandValues(),
                {},
                "set 1: the file ends while the distribution is looked for: its values follow a line beginning with "
                "'*', at most 999 of them, and end at a line that is not a number"},
           Case{"a negative abundance in set 2's assemblage",
                "Ass.txt",
                "Assemblages\n5 a b c d lgn 0.25 1.5 0.1\n*\n30\n20\nend\n4 a b c d geo 25 15 10\n*\n3\n-2\nend\n",
                {1, 2},
                "line 10 (the distribution of set 2): abundance '-2' is not above 0 (each value is a species' number "
                "of individuals, or its share of them)"},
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
      // An ending that begins with "Ass" keeps the file from being rewound after a set, so set 2
      // goes on where set 1 stopped. With another ending the sets would all read the first
      // distribution.
      o.ending = "Ass";
      o.sets = c.sets;
    });
    // The path is set by the function given to the room, so the file can be written only after the
    // room is made, and it must be there before Problem runs the check.
    std::ofstream(room.options.distribution) << c.contents;
    const std::string named = c.problem.rfind("line ", 0) == 0 ? " " : c.problem == "the file is empty" ? ": " : ", ";
    EXPECT_EQ(Problem(room), c.problem == "none"
                                 ? c.problem
                                 : "the distribution file " + room.options.distribution + named + c.problem)
        << c.what;
  }
}

}  // namespace
}  // namespace varokin
