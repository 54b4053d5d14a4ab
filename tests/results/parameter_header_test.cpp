// The parameter header block: line lengths, column alignment and the
// value forms of its edge cases.
#include "results/parameter_header.h"

#include <gtest/gtest.h>

#include <sstream>

#include "io/text_field.h"
#include "support/program_run.h"

namespace varokin {
namespace {

std::vector<std::string> HeaderLines(const RunSettings& settings) {
  std::ostringstream text;
  ResultFile file;
  file.OpenOn(text, "Header");
  WriteParameterHeader(file, settings);
  return testing::Lines(text.str());
}

RunSettings Example() {
  RunSettings s;
  s.Areal = 100;
  s.SampA = 20;
  s.maxSa = 12;
  s.minSa = 4;
  s.StepSa = 4;
  s.IndFac = 1000.0f;
  s.Method = Padded("dep", kText7);
  s.Species = 20;
  s.maxD = 10.0f;
  s.minD = 1.0f;
  s.DivInd = Padded("simp", kText7);
  s.DWD = "   none";
  s.SWD = "   none";
  s.Birth = 0.014f;
  s.SpecRate = 0.0000001f;
  s.RndHet = Padded("rnd", kText7);
  s.FracM = Padded("rmd", kText7);
  s.GridHet = Padded("fix", kText7);
  s.Succ = Padded("succ", kText4);
  return s;
}

TEST(ParameterHeader, LineLengthsAndAlignment) {
  const auto lines = HeaderLines(Example());
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].size(), 160u);
  EXPECT_EQ(lines[1].size(), 160u);
  EXPECT_EQ(lines[2].size(), 167u);
  EXPECT_EQ(lines[3].size(), 167u);
  // Values end in the column of their label.
  EXPECT_EQ(lines[2].substr(109, 10), "  SpecRate");
  EXPECT_EQ(lines[3].substr(109, 10), "0.00000010");
  EXPECT_EQ(lines[0].substr(40, 7), " IndFac");
  EXPECT_EQ(lines[1].substr(40, 7), "1000.00");
}

TEST(ParameterHeader, ValueForms) {
  const auto lines = HeaderLines(Example());
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[1].substr(40, 7), "1000.00");
  EXPECT_NE(lines[1].find("0.00010000"), std::string::npos);  // minD 1 on 100 x 100 cells
  EXPECT_EQ(lines[1].substr(131, 4), "    ");                 // Model never set
  EXPECT_NE(lines[1].find(" 0.0000  0.0000  0.0000 "), std::string::npos);
  EXPECT_EQ(lines[3].substr(0, 16), "   none    none ");
  EXPECT_NE(lines[3].find("  0.014 "), std::string::npos);
  EXPECT_NE(lines[3].find("0.00000010"), std::string::npos);
  EXPECT_NE(lines[3].find(" suc "), std::string::npos);

  RunSettings wide = Example();
  wide.IndFac = 10000.0f;
  EXPECT_EQ(HeaderLines(wide)[1].substr(40, 7), "*******");
}

}  // namespace
}  // namespace varokin
