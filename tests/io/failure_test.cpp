// Failures as values: the message a failure carries, printed line by line
// as the console program prints it where it ends, and a value read from
// files or the problem instead.
#include "io/failure.h"

#include <gtest/gtest.h>

#include <sstream>

#include "io/console.h"
#include "io/text_file.h"

namespace varokin {
namespace {

TEST(Failure, PrintsItsLinesFreeOrAsTheyStand) {
  const Failure failure({{"Number of species less than 1", true}, {"Error while reading data:", false}, {"*", false}});
  std::istringstream in;
  std::ostringstream out;
  Console console(in, out);
  PrintMessage(console, failure);
  EXPECT_EQ(out.str(), " Number of species less than 1\nError while reading data:\n*\n");
  EXPECT_EQ(failure.Message(), "Number of species less than 1\nError while reading data:\n*");
  EXPECT_EQ(failure.EndsWith(), Failure::Ending::withElapsedTime);

  // One free line, and no message at all.
  std::ostringstream one;
  Console oneConsole(in, one);
  PrintMessage(oneConsole, Failure("Not enough memory for the habitat grid: Areal 9"));
  PrintMessage(oneConsole, Failure{});
  EXPECT_EQ(one.str(), " Not enough memory for the habitat grid: Areal 9\n");
  EXPECT_EQ(Failure{}.Message(), "");
}

TEST(Failure, AWriteFailureEndsWithoutTheElapsedTime) {
  const WriteFailure write("Cells", 28);
  EXPECT_EQ(write.Message(), "Error while writing to file Cells.txt");
  EXPECT_EQ(write.EndsWith(), Failure::Ending::withoutElapsedTime);
  EXPECT_EQ(write.error, 28);
}

TEST(Checked, HoldsTheValueOrTheProblem) {
  const Checked<int> value = 7;
  ASSERT_TRUE(value);
  EXPECT_EQ(*value, 7);
  const Checked<int> problem = FileProblem("p.csv: the file is empty");
  ASSERT_FALSE(problem);
  EXPECT_EQ(problem.Problem().Message(), "p.csv: the file is empty");
}

}  // namespace
}  // namespace varokin
