// Whole batch runs, one line per sampling design: every line the statistics
// and scaling stages write has its layout, no file holds a non-number, and
// a seed gives the same bytes again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/program_run.h"

namespace varokin {
namespace {

using testing::Lines;
using testing::ProgramRun;
using testing::RunProgramWith;

// The b.txt among the answers must match the file name under which RunProgramWith receives the
// batch.
const std::string kAnswers = "s\nA\nno\nyes\ng\nyes\nb.txt\n\n";

// One set per design; rmd or super habitats except for "seq" (AreaHet 0).
const std::string kBatch =
    "header\n"
    "  9  8  8  1  3  0.5  lin  15  5.0  0.0  0.0  0.5  0.01  power  normal  6  3.0  1.0  0.9  0.0  2.0  5.0  rnd"
    "  rmd  2.0  1.5  0.1  0.05  0.001  sha  0.2  fix  r  no  1.0\n"
    "  12  10  20  2  4  0.5  dep  20  3.0  0.0  0.0  0.5  0.01  rnd  logn  10  5.0  1.0  1.0  0.2  0.5  2.0  fix"
    "  super  2.5  3.0  0.02  0.01  0.001  simp  0.0  rnd  p  no  0.5\n"
    "  8  5  30  1  6  0.5  all  20  4.0  0.0  0.0  0.5  0.01  normal  normal  10  5.0  2.0  10.0  1.0  3.0  20.0  fix"
    "  super  1.5  3.0  0.1  0.025  0.0001  evar  0.9  fix  r  no  0.01\n"
    "  10  8  8  1  2  0.5  seq  20  5.0  0.0  0.0  0.5  0.01  power  normal  6  3.0  1.0  0.9  0.0  2.0  0.0  rnd"
    "  rmd  2.0  1.5  0.1  0.05  0.001  sha  0.2  fix  r  no  1.0\n"
    "  17  10  9  1  1  0.5  ind  20  5.0  0.0  0.0  0.5  0.01  power  normal  6  3.0  1.0  0.9  0.0  1.0  3.0  fix"
    "  rmd  2.5  1.0  0.1  0.05  0.001  simp  0.2  fix  r  no  1.0\n"
    "  16  16  8  2  3  0.5  oct  25  5.0  0.0  0.0  0.5  0.01  power  normal  6  3.0  1.0  0.9  0.0  0.0  4.0  fix"
    "  super  2.0  2.0  0.1  0.05  0.001  evar  0.2  fix  r  no  1.0\n";

// What a set's output can be predicted from: the sizes give the number and width of the Analysis
// blocks, and scaling tells whether four more lines follow them.
struct SetShape {
  const char* method;
  int32_t maxSa;  // as capped
  std::vector<int32_t> sizes;
  bool scaling;
};

// Same order as the lines of kBatch, since the tests pair sets and shapes by index. The caps show
// here: "all" asks for 30 units but has 5 x 5 = 25 cells, and "ind" asks for 9 but the sides 1 + 2
// + 3 + 4 already fill SampA 10. Each series ends with the capped size, as in 2, 6, 10, 14, 18,
// 20.
const std::vector<SetShape> kSets = {
    {"lin", 8, {1, 4, 7, 8}, true},        {"dep", 20, {2, 6, 10, 14, 18, 20}, true},
    {"all", 25, {1, 7, 13, 19, 25}, true}, {"seq", 8, {1, 3, 5, 7, 8}, false},
    {"ind", 4, {1, 2, 3, 4}, true},        {"oct", 8, {2, 5, 8}, true},
};

// With start position 0, rfind can match only at the beginning of the line, so this is a prefix
// test.
bool IsHeaderStart(const std::string& line) { return line.rfind("  Areal   SampA", 0) == 0; }

// Splits a file into its sets: the lines after each parameter header block
// (four lines) up to the next block's separator line.
std::vector<std::vector<std::string>> SetBodies(const std::string& text) {
  std::vector<std::vector<std::string>> sets;
  const auto lines = Lines(text);
  for (size_t i = 0; i < lines.size(); ++i) {
    if (IsHeaderStart(lines[i])) {
      sets.emplace_back();
      // Together with the loop's own step this passes the four header lines. Lines before the
      // first header belong to no set and are dropped.
      i += 3;
    } else if (!sets.empty() && !(lines[i] == " " && i + 1 < lines.size() && IsHeaderStart(lines[i + 1]))) {
      // A line with a single blank is left out only when a header follows it; elsewhere it stays
      // in the body and counts towards its size.
      sets.back().push_back(lines[i]);
    }
  }
  return sets;
}

// The batch runs once for the whole suite, and the tests share its result and only read it. A test
// that changed run_ would affect those after it.
class StatisticsRun : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { run_ = new ProgramRun(RunProgramWith(kAnswers, {{"b.txt", kBatch}}, 4711)); }
  static void TearDownTestSuite() {
    delete run_;
    run_ = nullptr;
  }
  static const std::string& File(const char* name) { return run_->files.at(name); }
  static ProgramRun* run_;
};
ProgramRun* StatisticsRun::run_ = nullptr;

TEST_F(StatisticsRun, AnalysisBlocksOfEverySet) {
  ASSERT_EQ(run_->status, 0);
  const auto sets = SetBodies(File("AnalysisA.txt"));
  ASSERT_EQ(sets.size(), kSets.size());
  for (size_t k = 0; k < kSets.size(); ++k) {
    const SetShape& shape = kSets[k];
    const auto& body = sets[k];
    const std::string method = shape.method;
    const size_t areaLines = method == "seq" || method == "ind" || method == "oct" ? 2 : 1;
    // For "lin" this is 1 + 6 x 4 + 4 = 29 lines, for "seq" 2 + 6 x 5 = 32. It has to be an
    // ASSERT, because the indexing below relies on the size.
    ASSERT_EQ(body.size(), areaLines + 6 * shape.sizes.size() + (shape.scaling ? 4 : 0)) << method;
    size_t at = areaLines;
    for (int32_t n : shape.sizes) {
      for (size_t row = 0; row < 4; ++row) EXPECT_EQ(body[at + row].size(), 7u * n) << method << " n " << n;
      EXPECT_EQ(body[at + 4].size(), 55u) << method << " n " << n;
      // The field holds n right-aligned in six characters, which ties each block to its sample
      // size and not just to its width.
      EXPECT_EQ(body[at + 4].substr(35, 6), std::string(6 - std::to_string(n).size(), ' ') + std::to_string(n));
      EXPECT_EQ(body[at + 5].size(), 99u) << method << " n " << n;
      at += 6;
    }
    if (shape.scaling) {
      // The number of ruler entries depends on the habitat, so it is taken from the first line,
      // and the next two lines must agree with it.
      const size_t entries = body[at].size() / 18;
      EXPECT_EQ(body[at].size() % 18, 0u) << method;
      EXPECT_EQ(body[at + 1].size(), 18 * entries) << method;
      EXPECT_EQ(body[at + 2].size(), 18 * entries) << method;
      EXPECT_EQ(body[at + 3].size(), 81u) << method;
    }
  }
}

TEST_F(StatisticsRun, CommunityAndSampleLines) {
  const auto distribution = SetBodies(File("DistributionA.txt"));
  const auto sample = SetBodies(File("SampleA.txt"));
  ASSERT_EQ(distribution.size(), kSets.size());
  ASSERT_EQ(sample.size(), kSets.size());
  for (size_t k = 0; k < kSets.size(); ++k) {
    const auto& d = distribution[k];
    // Guards the size() - 2 below, which would wrap around for a shorter body because the size is
    // unsigned.
    ASSERT_GE(d.size(), 2u);
    EXPECT_EQ(d[d.size() - 2].rfind("No. species    Ind. of Ass.", 0), 0u) << kSets[k].method;
    EXPECT_EQ(d[d.size() - 2].size(), 131u);
    EXPECT_EQ(d.back().size(), 131u);

    // The species-table heading, one row per species, the total heading and line.
    const auto& s = sample[k];
    ASSERT_GE(s.size(), 4u);
    EXPECT_EQ(s.front().size(), 135u);
    // Starts after the heading and stops before the last two lines, which are the total heading
    // and the total line with their own width of 139.
    for (size_t r = 1; r + 2 < s.size(); ++r) EXPECT_EQ(s[r].size(), 135u) << kSets[k].method << " row " << r;
    EXPECT_EQ(s[s.size() - 2].rfind("No. species Ind. Sample", 0), 0u) << kSets[k].method;
    EXPECT_EQ(s[s.size() - 2].size(), 139u);
    EXPECT_EQ(s.back().size(), 139u);
  }
}

TEST_F(StatisticsRun, GridRowsForEveryScaledSet) {
  const auto lines = Lines(File("GridA.txt"));
  size_t rows = 0;
  // The first two lines of the file are not rows. Each row after them has 6 + 13 + 13 = 32
  // characters: the index and the two diagonals.
  for (size_t i = 2; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i].size(), 32u) << i;
    ++rows;
  }
  EXPECT_EQ(rows, 9u + 12u + 8u + 17u + 16u);  // Areal of each scaled set
}

// The search also matches inside words, as "nan" in "dominance", so headings and other text in the
// files must not contain these letters either.
TEST_F(StatisticsRun, NoFileHoldsANonNumber) {
  for (const auto& [name, text] : run_->files) {
    for (const char* word : {"NaN", "nan", "Inf", "inf"}) EXPECT_EQ(text.find(word), std::string::npos) << name << word;
  }
}

TEST_F(StatisticsRun, SameSeedSameBytes) {
  const ProgramRun again = RunProgramWith(kAnswers, {{"b.txt", kBatch}}, 4711);
  // Compares the whole collection, so a file that is missing or added in one of the runs fails as
  // well as one with different text.
  EXPECT_EQ(again.files, run_->files);
}

}  // namespace
}  // namespace varokin
