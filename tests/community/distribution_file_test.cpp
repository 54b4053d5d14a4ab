// Reading rank-order distributions: the scan for the "*" line, the blocks of
// values, relative distributions and the truncated running total.
#include "community/distribution_file.h"

#include <gtest/gtest.h>

#include "io/text_field.h"
#include "support/stage_fixture.h"

namespace varokin {
namespace {

using testing::StageFixture;

// What one read left behind. When ReadDistribution ends the program it returns no count, so
// species stays 0 and ended is true.
struct Read {
  int32_t species = 0;
  int64_t total = 0;
  std::string console;
  bool ended = false;
};

// Pass a shared fixture when the test needs the pool or the rest of the input afterwards;
// otherwise a local one is used and discarded. BodyWeight is set from the weights argument on each
// call, so a value put into a shared fixture beforehand does not last.
Read ReadFrom(const std::string& file, bool weights = false, StageFixture* shared = nullptr) {
  StageFixture own;
  StageFixture& fixture = shared != nullptr ? *shared : own;
  fixture.state.settings.BodyWeight = weights ? YesNo::yes : YesNo::no;
  fixture.OpenInput(fixture.state.inputs.distribution, file);
  Read read;
  read.ended = fixture.Fails([&] {
    read.species = ReadDistribution(fixture.state.settings, fixture.state.pool, fixture.state.console,
                                    fixture.state.inputs.distribution);
  });
  // The total and the console text are taken even after a failed read, so tests can check the
  // message.
  read.total = fixture.state.pool.TotalIndividuals;
  read.console = fixture.ConsoleText();
  return read;
}

// The total is cut to a whole number after each addition: 10.7 gives 10, then 10 + 5.6 gives 15,
// where cutting only the final sum of 16.3 would give 16. Relative values are divided by the last
// one first, so 0.375 / 0.25 = 1.5 becomes 2.
TEST(ReadDistribution, CountsAndTotals) {
  struct Case {
    const char* file;
    int32_t species;
    int64_t total;
  };
  for (const Case& c : {
           Case{"A distribution\nmodel x\n*\n500\n200\n100\nend\n", 3, 800},
           Case{"*\n0.5\n0.375\n0.25\n", 3, 5},         // relative: 2, 2, 1 (1.5 rounds up)
           Case{"*\n7.6\n", 1, 7},                      // one value is never rescaled
           Case{"*\n10.7\n5.6\n", 2, 15},               // 0 + 10.7 -> 10, 10 + 5.6 -> 15
           Case{"*rest ignored\n5\n\n\n4\nx\n", 2, 9},  // empty lines are passed over
           Case{"*\n3, 9\n2 junk\n", 2, 5},             // values after the first are ignored
           Case{"*\n0.5\n0.3\n0\n", 3, 0},              // a last value of 0 does not scale
       }) {
    const Read read = ReadFrom(c.file);
    EXPECT_FALSE(read.ended) << c.file;
    EXPECT_EQ(read.species, c.species) << c.file;
    EXPECT_EQ(read.total, c.total) << c.file;
  }
}

// Only the values are echoed, each in a 16-character field with seven significant digits; the
// heading and the star line are not.
TEST(ReadDistribution, EchoesEachValue) {
  const Read read = ReadFrom("head\n*\n500\n200\n100\n");
  EXPECT_EQ(read.console, "    500.0000    \n    200.0000    \n    100.0000    \n");
}

TEST(ReadDistribution, RelativeValuesBecomeCounts) {
  StageFixture fixture;
  ReadFrom("*\n0.5\n0.375\n0.25\n", false, &fixture);
  // Rows of the table start at 1. The rescaled counts are stored here in place of the shares read
  // from the file.
  const auto& table = fixture.state.pool.RankOrderTable;
  EXPECT_EQ(table[1].abundance, 2.0f);
  EXPECT_EQ(table[2].abundance, 2.0f);
  EXPECT_EQ(table[3].abundance, 1.0f);
}

// With body weights on, a record is two numbers, so the reader takes 2.25 from the line after 80
// as its weight and not as a third species.
TEST(ReadDistribution, WeightsFollowTheirAbundance) {
  StageFixture withWeights;
  // A record may go on on the next line.
  EXPECT_EQ(ReadFrom("*\n120 3.5\n80\n2.25\nend\n", true, &withWeights).species, 2);
  EXPECT_EQ(withWeights.state.pool.RankOrderTable[1].weight, 3.5f);
  EXPECT_EQ(withWeights.state.pool.RankOrderTable[2].abundance, 80.0f);
  EXPECT_EQ(withWeights.state.pool.RankOrderTable[2].weight, 2.25f);

  // With body weights off, the second number on the line is passed over and the weight stays 0.
  StageFixture without;
  ReadFrom("*\n120 3.5\n", false, &without);
  EXPECT_EQ(without.state.pool.RankOrderTable[1].abundance, 120.0f);
  EXPECT_EQ(without.state.pool.RankOrderTable[1].weight, 0.0f);
}

TEST(ReadDistribution, OnlyTheFirst256CharactersOfALineAreRead) {
  // The 1 is character 256 and the 2 is character 257, so the value read is 1 and not 12.
  const Read read = ReadFrom("*\n" + std::string(255, ' ') + "12\n");
  EXPECT_EQ(read.total, 1);
}

// The line "abc" stops the values and is used up, so the next read from the same input starts at
// the line after it.
TEST(ReadDistribution, TheLineEndingTheDataIsConsumed) {
  StageFixture fixture;
  EXPECT_EQ(ReadFrom("*\n5\n4\nabc\n3\n", false, &fixture).species, 2);
  std::string next;
  ASSERT_TRUE(fixture.state.inputs.distribution.ReadLine(next));
  EXPECT_EQ(next, "3");
}

// A slash or an empty first field gives no value, just as text does. The echoed line is the last
// one read, which is the star line itself when nothing follows it.
TEST(ReadDistribution, NoValuesEndTheProgramEchoingTheLastLine) {
  struct Case {
    const char* file;
    const char* lastLine;
  };
  for (const Case& c : {Case{"*\n", "*"}, Case{"*\nnone\n", "none"}, Case{"*\n/\n", "/"}, Case{"*\n,5\n", ",5"}}) {
    const Read read = ReadFrom(c.file);
    EXPECT_TRUE(read.ended) << c.file;
    EXPECT_EQ(read.species, 0) << c.file;
    EXPECT_EQ(read.console,
              " Number of species less than 1\nError while reading data:\n" + Padded(c.lastLine, 512) + "\n")
        << c.file;
  }
}

// Without a star line the end of the file also ends the program, but no message is written, unlike
// a star line followed by no values.
TEST(ReadDistribution, EndOfFileBeforeTheStarLineEndsSilently) {
  for (const char* file : {"", "no star here\n"}) {
    const Read read = ReadFrom(file);
    EXPECT_TRUE(read.ended);
    EXPECT_EQ(read.console, "");
  }
}

std::string Lines(int count, const std::string& line) {
  std::string text;
  for (int i = 0; i < count; ++i) text += line + "\n";
  return text;
}

TEST(ReadDistribution, TheScanStopsAfter5000Lines) {
  // No "*" within 5000 lines: no values.
  const Read none = ReadFrom(Lines(5000, "x") + "*\n5\n");
  EXPECT_TRUE(none.ended);
  EXPECT_NE(none.console.find("Number of species less than 1"), std::string::npos);
  // The 5000th line may be the "*" line.
  const Read last = ReadFrom(Lines(4999, "x") + "*\n5\n");
  EXPECT_FALSE(last.ended);
  EXPECT_EQ(last.species, 1);
}

TEST(ReadDistribution, AFullBlockOf1000ValuesIsNotClosed) {
  // After 1000 values the scan goes on; the end of the file ends the program.
  EXPECT_TRUE(ReadFrom("*\n" + Lines(1000, "2") + "end\n").ended);
  // A further "*" line starts the values again at row 1.
  StageFixture fixture;
  // The second star line discards the 1000 values before it: only 7 and 6 remain, so the total is
  // 13 and not 2013.
  const Read again = ReadFrom("*\n" + Lines(1000, "2") + "*\n7\n6\nend\n", false, &fixture);
  EXPECT_EQ(again.species, 2);
  EXPECT_EQ(again.total, 13);
  EXPECT_EQ(fixture.state.pool.RankOrderTable[1].abundance, 7.0f);
  // When the scan uses up its 5000 lines, the last full block is the distribution.
  const Read full = ReadFrom("*\n" + Lines(1000, "2") + Lines(4999, "x") + "*\n3\n");
  EXPECT_FALSE(full.ended);
  EXPECT_EQ(full.species, 1000);
  EXPECT_EQ(full.total, 2000);
  // 999 values are read in full.
  EXPECT_EQ(ReadFrom("*\n" + Lines(999, "2")).species, 999);
}

// Each value fits a float but is far beyond a 64-bit integer, so the running total stops at
// INT64_MAX instead of overflowing.
TEST(ReadDistribution, HugeValuesKeepTheTotalWithin64Bits) {
  const Read read = ReadFrom("*\n3e38\n3e38\n3e38\n");
  EXPECT_FALSE(read.ended);
  EXPECT_EQ(read.total, INT64_MAX);
}

// Case matters and the match starts at the first character, so a leading blank or a name that is
// too short fails.
TEST(IsAssemblageName, OnlyTwoSpellings) {
  EXPECT_TRUE(IsAssemblageName("Ass1.txt"));
  EXPECT_TRUE(IsAssemblageName("assemblages"));
  EXPECT_FALSE(IsAssemblageName("ASS.txt"));
  EXPECT_FALSE(IsAssemblageName(" Ass.txt"));
  EXPECT_FALSE(IsAssemblageName("As"));
}

}  // namespace
}  // namespace varokin

namespace varokin {
namespace {

// Where each value came from: its line (a weight may follow on the next
// line); and the check of the values a set would run with.
TEST(ReadDistribution, TheOriginOfEveryValueAndItsCheck) {
  StageFixture fixture;
  fixture.state.settings.BodyWeight = YesNo::yes;
  fixture.OpenInput(fixture.state.inputs.distribution, "heading\n*\n500 2.5\n\n200\n1.5\nend\n");
  // Origins are indexed from 0 while the table rows start at 1, so origins[0] belongs to row 1.
  std::vector<ValueOrigin> origins;
  ReadDistribution(fixture.state.settings, fixture.state.pool, fixture.state.console, fixture.state.inputs.distribution,
                   &origins);
  ASSERT_EQ(origins.size(), 2u);
  EXPECT_EQ(origins[0].line, 3);
  // The origin keeps the text as written in the file, so that a message can quote it.
  EXPECT_EQ(origins[0].abundance, "500");
  EXPECT_EQ(origins[0].weight, "2.5");
  EXPECT_EQ(origins[1].line, 5);
  EXPECT_EQ(origins[1].weight, "1.5");
  EXPECT_FALSE(DistributionValueProblem(fixture.state.pool, 2, origins));

  struct Case {
    std::string file;
    bool weights;
    std::optional<ValueProblem> problem;
  };
  const std::string share = " (each value is a species' number of individuals, or its share of them)";
  for (const Case& c : {
           Case{"*\n30\n-3\n", false, ValueProblem{3, "abundance '-3' is not above 0" + share}},
           Case{"*\n0\n", false, ValueProblem{2, "abundance '0' is not above 0" + share}},
           Case{"*\n2147483520\n", false, std::nullopt},  // the largest float below 2^31
           Case{"*\n3e9\n", false,
                ValueProblem{2,
                             "abundance '3e9' makes 3e+09 individuals of one species, more than the grid counts "
                             "of one species (2147483647)"}},
           Case{"*\n30 1\n20 -0.5\n", true, ValueProblem{3, "body weight '-0.5' is below 0"}},
           Case{"*\n30 0\n", true, std::nullopt},
           Case{"*\n0.9\n1e-12\n", false,
                ValueProblem{2,
                             "abundance '0.9' makes 9e+11 individuals of one species, more than the grid counts "
                             "of one species (2147483647) (the values are shares, each divided by the last)"}},
       }) {
    StageFixture each;
    each.state.settings.BodyWeight = c.weights ? YesNo::yes : YesNo::no;
    each.OpenInput(each.state.inputs.distribution, c.file);
    std::vector<ValueOrigin> read;
    const int32_t species = ReadDistribution(each.state.settings, each.state.pool, each.state.console,
                                             each.state.inputs.distribution, &read);
    const std::optional<ValueProblem> problem = DistributionValueProblem(each.state.pool, species, read);
    // This has to be an ASSERT: if only one side held a problem, the comparison below could read
    // an empty optional.
    ASSERT_EQ(problem.has_value(), c.problem.has_value()) << c.file;
    if (problem) {
      EXPECT_EQ(problem->line, c.problem->line) << c.file;
      EXPECT_EQ(problem->what, c.problem->what) << c.file;
    }
  }
}

}  // namespace
}  // namespace varokin
