// The parameter table convert writes: the 35 column names, then one row per
// set, each value as text that reads back to it, quoted where its blanks or
// characters need it, and a blank FracM written as a word.
#include "params/parameter_table_text.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "support/distinct_settings.h"

namespace varokin {
namespace {

TEST(ParameterTableText, HeaderAndRowsAsTheyReadBack) {
  RunParameters settings = testing::DistinctSettings();
  settings.DWD = "   none";              // as a file source leaves it
  settings.FracM = std::string(7, ' ');  // blanked without habitat
  settings.SpecRate = 1.0e-7f;
  const std::vector<ParameterSet> sets = {{1, "", settings}, {2, "", settings}};
  const std::string row =
      "11,3,4,2,5,6.25,dep,17,8.5,242,-0.5,0.25,0.125,\"   none\",logn,9,3.5,1.25,0.75,0.375,2.5,1.5,rnd,none,"
      "2.25,1.75,0.014,0.02,1e-07,simp,0.2,fix,p,main,0.5,1.125\n";
  EXPECT_EQ(ParameterTableText(sets),
            "Areal,SampA,maxSa,minSa,StepSa,IndFac,Method,Species,maxD,minD,Dfluc,Flucmy,FlucStD,DWD,SWD,Class,"
            "SWDmy,SWDStD,DWDmy,DWDStD,Aggreg,AreaHet,RndHet,FracM,Scale1,Scale2,Birth,mig,SpecRate,DivInd,DFix,"
            "GridHet,SpecM,Succ,Disp,DispSD\n" +
                row + row);
}

// Labels lead the row and a DispSD ends it once any set has one; a set
// without reads back without.
TEST(ParameterTableText, LabelsAndDispSDWhereASetHasThem) {
  std::ifstream example(std::string(VAROKIN_TEST_DATA) + "/../../examples/params.csv");
  std::stringstream table;
  table << example.rdbuf();
  RunParameters settings = ReadParameterSets("params.csv", table.str()).sets.at(0).parameters;
  settings.DispSD = 2.5f;
  RunParameters without = settings;
  without.DispSD.reset();
  const std::string text = ParameterTableText({{1, "wet, \"hot\"", settings}, {2, "", without}});
  EXPECT_EQ(text.substr(0, text.find(',')), "label");
  const ParameterSets back = ReadParameterSets("t.csv", text);
  ASSERT_FALSE(back.error) << back.error->Message();
  ASSERT_EQ(back.sets.size(), 2u);
  EXPECT_EQ(back.sets[0].label, "wet, \"hot\"");
  EXPECT_EQ(back.sets[0].parameters.DispSD, settings.DispSD);
  EXPECT_EQ(back.sets[1].label, "");
  EXPECT_FALSE(back.sets[1].parameters.DispSD);
}

}  // namespace
}  // namespace varokin
