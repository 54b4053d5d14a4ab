// The verdict on the whole grid's richness for the run that shows why it is
// needed: one cell of 1000 individuals at SpecRate 0.02, whose richness
// relaxes towards its equilibrium over some 50 times IndFac. A run of IndFac
// 20 ends while it still rises; one of IndFac 500 has levelled off.
#include <gtest/gtest.h>

#include <string>

#include "support/program_run.h"

namespace varokin {
namespace {

TEST(RichnessVerdict, ShortRunStillRisingLongRunLevelledOff) {
  const std::string header =
      "label,Areal,SampA,maxSa,minSa,StepSa,IndFac,Method,Species,maxD,minD,Dfluc,Flucmy,FlucStD,DWD,SWD,Class,SWDmy,"
      "SWDStD,DWDmy,DWDStD,Aggreg,AreaHet,RndHet,FracM,Scale1,Scale2,Birth,mig,SpecRate,DivInd,DFix,GridHet,SpecM,"
      "Succ,Disp,DispSD\n";
  const std::string cell =
      ",1,1,1,1,1,IF,all,10,100,1e-08,-1,0.5,0.01,power,normal,6,3,1,0.9,0,0,0,fix,none,2,1.5,"
      "0.1,0,0.02,sha,0,fix,p,no,1,\n";
  auto row = [&cell](const std::string& label, const std::string& indFac) {
    std::string line = label + cell;
    return line.replace(line.find("IF"), 2, indFac);
  };
  // Ten species of 100 individuals each, placed in the one cell.
  std::string distribution = "*\n";
  for (int s = 0; s < 10; ++s) distribution += "100\n";
  const testing::CommandRun run = testing::RunCommandWith(
      {"run", "cell.csv", "--seed", "1", "--out", "out", "--source", "o", "--distribution", "d.txt"},
      {{"cell.csv", header + row("short", "20") + row("long", "500")}, {"d.txt", distribution}});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.err.find("varokin run: set 1 of 2: grid 1 x 1 cells, 1000 individuals placed"), std::string::npos)
      << run.err;
  EXPECT_NE(run.err.find("\nvarokin run: set 1 of 2: warning: richness still rising (59 species at the end; over the "
                         "last two thirds of the progress reports a change of +12.4 species, spread 4.2): run longer, "
                         "raise IndFac\n"),
            std::string::npos)
      << run.err;
  EXPECT_NE(run.err.find("\nvarokin run: set 2 of 2: richness levelled off (88 species at the end; over the last two "
                         "thirds of the progress reports a change of -1.7 species, spread 5.7)\n"),
            std::string::npos)
      << run.err;
  const std::string& sets = run.files.at("out/tables/sets.csv");
  EXPECT_NE(sets.find(",\"still_rising\",34,"), std::string::npos) << sets;
  EXPECT_NE(sets.find(",\"levelled_off\",33,"), std::string::npos) << sets;  // 49 reports
}

}  // namespace
}  // namespace varokin
