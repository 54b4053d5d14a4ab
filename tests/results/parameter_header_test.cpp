// The parameter header block: every column in its place with its label and
// value, line lengths, column alignment and the value forms of its edge
// cases.
#include "results/parameter_header.h"

#include <gtest/gtest.h>

#include <sstream>

#include "io/text_field.h"
#include "params/parameter_columns.h"
#include "support/distinct_settings.h"
#include "support/program_run.h"

namespace varokin {
namespace {

// Renders the parameter header block into a string and compares it as text. Most tests go through
// this helper, which opens a ResultFile on a string stream, writes the header and splits the
// result into lines: labels and values of the first group of columns, then labels and values of
// the second. The text is read while the file is still open, so what the header writes must
// already have reached the stream. Expected positions are character offsets, so a change in one
// field's width shifts those after it.
std::vector<std::string> HeaderLines(const RunSettings& settings) {
  std::ostringstream text;
  ResultFile file;
  file.OpenOn(text, "Header");
  WriteParameterHeader(file, settings);
  return testing::Lines(text.str());
}

// Settings for the edge cases of the value forms: a factor that just fills its field, a very small
// rate, and the distribution's model and constants left unset. Tests that need another value
// change a copy.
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

TEST(ParameterHeader, EveryColumnUnderItsLabel) {
  // The values shown all differ, so one printed under another column's label changes the text.
  // Each expected line is two adjacent literals joined by the compiler; the commas separate the
  // four lines.
  EXPECT_EQ(HeaderLines(testing::DistinctSettings()),
            (std::vector<std::string>{
                "  Areal   SampA   maxSa   minSa  StepSa  IndFac  Method Species      maxD       minD   Dfluc  Flucmy "
                "Flucvar     DivInd    Dfix  Model  Const=k Const=X  TruncF ",
                "     11       3       4       2       5    6.25     dep      17     8.500 2.00000000  -0.500   0.250 "
                "  0.125      simp  0.20000    logs  1.0625  2.8750  0.0625 ",
                "    DWD     SWD   Class   SWDmy  SWDvar   DWDmy  DWDvar    Aggr   AreaHet     Scale1  Scale2   Birth "
                "    Mig   SpecRate  RndHet  FracM  GridHet   SpecM    Succ    Disp",
                "power   logn          9   3.500   1.250   0.750   0.375   2.500     1.500      2.250   1.750   0.014 "
                "  0.020 0.00010000     rnd  super      fix       p     mai   0.500",
            }));
  // With a replicate, the first two lines end with its column.
  std::ostringstream text;
  ResultFile file;
  file.OpenOn(text, "Header");
  WriteParameterHeader(file, testing::DistinctSettings(), 12);
  const auto lines = testing::Lines(text.str());
  // Stops the test here if lines are missing, as the indexing below would otherwise read past the
  // end.
  ASSERT_EQ(lines.size(), 4u);
  // The replicate adds eight characters to each of these two lines, after the blank that already
  // ends them; the second label line stays as it was.
  EXPECT_EQ(lines[0], HeaderLines(testing::DistinctSettings())[0] + " Replic ");
  EXPECT_EQ(lines[1], HeaderLines(testing::DistinctSettings())[1] + "     12 ");
  EXPECT_EQ(lines[2], HeaderLines(testing::DistinctSettings())[2]);
}

// The header shows each of the 35 batch columns and the distribution's
// model line; DispSD and the species number of the file it does not.
TEST(ParameterHeader, ShowsEveryBatchColumn) {
  std::vector<std::string_view> shown, notShown;
  // A header pair of 0 marks a column the header leaves out.
  for (const ParameterColumn& column : ParameterColumns())
    (column.header.pair != 0 ? shown : notShown).push_back(column.name);
  // The 35 batch columns and four of the model line: Model, Const=k, Const=X and TruncF. That
  // matches the 19 labels of the first line and the 20 of the third.
  ASSERT_EQ(shown.size(), 39u);
  // Both lists keep the schema's order, so a batch column left out of the header would shift the
  // names after it and fail here.
  for (size_t k = 0; k < 35; ++k) EXPECT_EQ(shown[k], ParameterColumns()[k].name);
  EXPECT_EQ(notShown, (std::vector<std::string_view>{"DispSD", "FileSpecies"}));
}

TEST(ParameterHeader, LineLengthsAndAlignment) {
  const auto lines = HeaderLines(Example());
  ASSERT_EQ(lines.size(), 4u);
  // The 160 characters include the blank that ends the first two lines; the other two lines end
  // without one.
  EXPECT_EQ(lines[0].size(), 160u);
  EXPECT_EQ(lines[1].size(), 160u);
  EXPECT_EQ(lines[2].size(), 167u);
  EXPECT_EQ(lines[3].size(), 167u);
  // Values end in the column of their label.
  EXPECT_EQ(lines[2].substr(109, 10), "  SpecRate");
  EXPECT_EQ(lines[3].substr(109, 10), "0.00000010");
  EXPECT_EQ(lines[0].substr(40, 7), " IndFac");
  // 1000.00 takes all seven characters of the field, the widest case that still fits with two
  // decimals.
  EXPECT_EQ(lines[1].substr(40, 7), "1000.00");
}

TEST(ParameterHeader, ValueForms) {
  const auto lines = HeaderLines(Example());
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[1].substr(40, 7), "1000.00");
  // The density is given per cell: 1 / (100 x 100) = 0.0001, written with eight decimals.
  EXPECT_NE(lines[1].find("0.00010000"), std::string::npos);  // minD 1 on 100 x 100 cells
  EXPECT_EQ(lines[1].substr(131, 4), "    ");                 // Model never set
  // The three constants of the model line, which Example leaves unset, are written as zeros,
  // whereas the unset model name is left blank.
  EXPECT_NE(lines[1].find(" 0.0000  0.0000  0.0000 "), std::string::npos);
  EXPECT_EQ(lines[3].substr(0, 16), "   none    none ");
  EXPECT_NE(lines[3].find("  0.014 "), std::string::npos);
  EXPECT_NE(lines[3].find("0.00000010"), std::string::npos);
  // Only three characters of succ are shown.
  EXPECT_NE(lines[3].find(" suc "), std::string::npos);

  RunSettings wide = Example();
  wide.IndFac = 10000.0f;
  // 10000.00 needs eight characters and the field has seven, so it is filled with asterisks, as in
  // Fortran output, and the columns after it keep their places.
  EXPECT_EQ(HeaderLines(wide)[1].substr(40, 7), "*******");
}

}  // namespace
}  // namespace varokin
