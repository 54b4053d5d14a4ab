// Reading a fixed-width batch file ahead of a run: the values each set has in
// force, the problems and the warnings; and its conversion to a parameter
// table that reads back to the same sets.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "params/batch_columns.h"
#include "params/column_text.h"
#include "params/parameter_sets.h"
#include "params/parameter_table_text.h"

namespace varokin {
namespace {

const std::string kHeader = "  Areal   SampA  maxSa ...\n";
// A valid line: grid 10 (super habitat, so no rescale), design lin, no
// largest density (so a kept minD count passes).
const std::string kLine =
    "10 10 50 1 3 1.0 lin 20 0.0 0.5 0.0 0.5 0.01 power normal 6 3.0 1.0 0.9 0.0 2.0 5.0 rnd super 2.0 1.5 0.1 "
    "0.05 0.001 sha 0.2 fix r no 1.0";

std::string ExampleBatch() {
  std::ifstream file(std::string(VAROKIN_TEST_DATA) + "/../../examples/batch.txt");
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

void ExpectSameColumns(RunParameters a, RunParameters b, int set) {
  const std::vector<BatchColumn> left = BatchColumns(a), right = BatchColumns(b);
  for (size_t k = 0; k < kBatchColumns; ++k) {
    EXPECT_EQ(ColumnText(left[k]), ColumnText(right[k])) << "set " << set << " column " << left[k].name;
  }
}

TEST(BatchParameters, ShortLinesKeepTheValuesARunHasInForce) {
  // The second line gives only Areal and SampA: maxSa keeps the value capped
  // for design lin (10), minD the count it was turned into (0.5 x 100 = 50).
  const ParameterSets sets = ReadBatchParameters("b.txt", kHeader + kLine + "\n8 8\n");
  ASSERT_FALSE(sets.error) << sets.error->Message();
  ASSERT_EQ(sets.sets.size(), 2u);
  EXPECT_EQ(sets.sets[0].parameters.maxSa, 50);
  EXPECT_EQ(sets.sets[1].parameters.Areal, 8);
  EXPECT_EQ(sets.sets[1].parameters.maxSa, 10);
  EXPECT_EQ(sets.sets[1].parameters.minD, 50.0f);
  EXPECT_EQ(sets.sets[1].number, 2);
}

TEST(BatchParameters, ABlankLineEndsTheBatch) {
  const ParameterSets sets = ReadBatchParameters("b.txt", kHeader + kLine + "\n   \n" + kLine + "\n");
  EXPECT_FALSE(sets.error);
  EXPECT_EQ(sets.sets.size(), 1u);
}

TEST(BatchParameters, Problems) {
  struct Case {
    std::string lines;
    std::string error;
  };
  for (const Case& c : {
           Case{kLine + "\n1..0\n", "b.txt line 3, column Areal: '1..0' is not a whole number"},
           Case{"10 10 50 1 3 1..0\n", "b.txt line 2, column IndFac: '1..0' is not a number"},
           Case{kLine + "\n5\n",
                "b.txt line 3, column SampA: '10' (kept from an earlier line) is not within 1 to Areal (5)"},
           Case{kLine.substr(0, kLine.find(" 0.2 fix")) + "\n",
                "b.txt line 2, column GridHet: '' (kept from an earlier line) is not one of fix, rnd"},
           Case{kLine.substr(0, kLine.find(" no 1.0")) + " yes 1.0\n",
                "b.txt line 2, column Succ: 'yes' is not one of no, succ, main"},
           Case{kLine.substr(0, kLine.find(" lin ")) + " l\tin" + kLine.substr(kLine.find(" lin ") + 4) + "\n",
                "b.txt line 2, column Method: 'l\\tin' is not one of seq, dep, ind, oct, lin, all"},
           Case{kLine + " 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1\n",
                "b.txt line 2: more than 50 values (a batch line has 35 columns)"},
       }) {
    const ParameterSets sets = ReadBatchParameters("b.txt", kHeader + c.lines);
    ASSERT_TRUE(sets.error) << c.lines;
    EXPECT_EQ(sets.error->Message(), c.error);
  }
  // Files without a set: a header alone (with or without blank lines after
  // it), and sets after a blank line 2, which ends the batch before them.
  for (const auto& [text, error] : std::vector<std::pair<std::string, std::string>>{
           {"", "b.txt: the file is empty (a batch file starts with a header line)"},
           {kHeader, "b.txt: the batch file has no parameter set (one set per line follows the header line)"},
           {kHeader + "  \n\n",
            "b.txt: the batch file has no parameter set (one set per line follows the header line)"},
           {kHeader + " \n" + kLine + "\n",
            "b.txt: line 2 is blank, and a blank line ends a batch file, so it has no parameter set (one set per line "
            "follows the header line)"},
       }) {
    const ParameterSets sets = ReadBatchParameters("b.txt", text);
    ASSERT_TRUE(sets.error) << text;
    EXPECT_EQ(sets.error->Message(), error);
  }
}

TEST(BatchParameters, WarningsOnWhatUsersTripOver) {
  const std::string implied =
      "10 10 50 1 3 10 lin 20 0.0 0.5 0.0 0.5 0.01 power normal 6 3.0 1.0 0.9 0.0 2.0 5.0 "
      "rnd super 2.0 1.5 0.1 0.05 0.001 sha 0.2 fix r no 0.5";
  const ParameterSets sets = ReadBatchParameters("b.txt", kHeader + implied + "\n10 10 50\n");
  ASSERT_FALSE(sets.error) << sets.error->Message();
  const std::vector<std::string> expected = {
      "b.txt line 2, column IndFac: '10' has no decimal point and reads as 0.01 (3 implied decimals); write 10.0 for "
      "10",
      "b.txt line 2, column Disp: 0.5 lies strictly between 0 and 1: every such value gives the same dispersal kernel "
      "(a Gaussian whose standard deviation is the grid side), not a kernel that depends on the value; a "
      "parameter table's DispSD column sets the kernel's width",
      "b.txt line 3: 3 of 35 columns; minSa, StepSa, IndFac, Method, Species, maxD, minD, Dfluc, Flucmy, FlucStD, DWD, "
      "SWD, Class, SWDmy, SWDStD, DWDmy, DWDStD, Aggreg, AreaHet, RndHet, FracM, Scale1, Scale2, Birth, mig, "
      "SpecRate, DivInd, DFix, GridHet, SpecM, Succ, Disp keep their values from the line before",
  };
  EXPECT_EQ(sets.warnings, expected);
  EXPECT_TRUE(ReadBatchParameters("b.txt", kHeader + kLine + "\n").warnings.empty());
}

TEST(BatchParameters, ToldApartFromTablesByContent) {
  const ParameterSets sets = ReadParameterSets("examples/batch.txt", ExampleBatch());
  ASSERT_FALSE(sets.error) << sets.error->Message();
  EXPECT_EQ(sets.sets.size(), 3u);
}

TEST(ConvertBatch, TheExampleBatchReadsBackToTheSameSets) {
  const ParameterSets batch = ReadBatchParameters("batch.txt", ExampleBatch());
  ASSERT_FALSE(batch.error) << batch.error->Message();
  const std::string table = ParameterTableText(batch.sets);
  EXPECT_EQ(table.substr(0, table.find('\n')),
            "Areal,SampA,maxSa,minSa,StepSa,IndFac,Method,Species,maxD,minD,Dfluc,Flucmy,FlucStD,DWD,SWD,Class,SWDmy,"
            "SWDStD,DWDmy,DWDStD,Aggreg,AreaHet,RndHet,FracM,Scale1,Scale2,Birth,mig,SpecRate,DivInd,DFix,GridHet,"
            "SpecM,Succ,Disp");
  const ParameterSets back = ReadParameterSets("table.csv", table);
  ASSERT_FALSE(back.error) << back.error->Message();
  ASSERT_EQ(back.sets.size(), batch.sets.size());
  for (size_t k = 0; k < back.sets.size(); ++k)
    ExpectSameColumns(batch.sets[k].parameters, back.sets[k].parameters, int(k + 1));
}

TEST(ConvertBatch, ImpliedDecimalsShortLinesAndOddWordsSurviveTheRoundTrip) {
  // IndFac 10 is 0.01; the short third line keeps the converted values; a
  // FracM word with a comma is quoted; AreaHet 0 blanks FracM, which the
  // short third and fourth lines keep (the table says "none", the same
  // without habitat).
  const std::string odd =
      "10 10 50 1 3 10 lin 20 5.0 0.00000001 0.0 0.5 0.01 power normal 6 3.0 1.0 0.9 0.0 2.0 "
      "0.0 rnd a,\"b 2.0 1.5 5 0.05 0.001 sha 0.2 fix r no 1";
  const ParameterSets batch =
      ReadBatchParameters("b.txt", kHeader + kLine + "\n" + odd + "\n12 3\n7 3 3 1 3 1.0 lin 20 5.0 0.5\n");
  ASSERT_FALSE(batch.error) << batch.error->Message();
  ASSERT_EQ(batch.sets.size(), 4u);
  EXPECT_EQ(batch.sets[1].parameters.IndFac, 0.01f);
  const std::string table = ParameterTableText(batch.sets);
  EXPECT_NE(table.find(",\"a,\"\"b\","), std::string::npos) << table;
  const ParameterSets back = ReadParameterTable("t.csv", table);
  ASSERT_FALSE(back.error) << back.error->Message();
  ASSERT_EQ(back.sets.size(), 4u);
  for (size_t k = 0; k < 4; ++k) {
    RunParameters expected = batch.sets[k].parameters;
    if (k >= 2) {
      EXPECT_EQ(expected.FracM.text(), "       ");
      EXPECT_EQ(expected.AreaHet, 0.0f);
      expected.FracM = "none   ";
    }
    ExpectSameColumns(expected, back.sets[k].parameters, int(k + 1));
  }
}

}  // namespace
}  // namespace varokin
