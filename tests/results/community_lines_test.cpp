// The community heading and line of the Distribution file and the
// total-sample heading and line of the Sample file.
#include "results/community_lines.h"

#include <gtest/gtest.h>

#include "io/text_field.h"

namespace varokin {
namespace {

// Checks the headings and lines built from one set of community measures, for the whole assemblage
// and for the total sample. Both lines end their common part in the same seven 12-character
// columns, so the heading and field strings are shared by the tests, and the total sample adds the
// sampled area behind them.
const std::string kMeasureHeadings =
    "SD lb(dens)   RAD slope   RAD Inter   Diversity    Evenness       Alpha       Theta ";

// Apart from the biomass, the fractions are exact in binary, so the printed decimals carry no
// rounding noise.
CommunityMeasures Example() {
  CommunityMeasures c;
  c.S = 12;
  c.N = 2345.5f;
  c.biomass = 1234.56f;
  c.sdLog2 = 1.5f;
  c.rankSlope = -0.25f;
  c.rankInter = -2.0f;
  c.diversity = 2.125f;
  c.evenness = 0.5f;
  c.alpha = 3.75f;
  c.theta = 20.0f;
  return c;
}

const std::string kMeasureFields =
    "     1.5000     -0.2500     -2.0000      2.1250      0.5000      3.7500     20.0000 ";

RunSettings Design(const char* method, int32_t maxSa) {
  RunSettings s;
  s.Method = Padded(method, kText7);
  s.maxSa = maxSa;
  return s;
}

TEST(CommunityLines, AssemblageHeadingAndLine) {
  EXPECT_EQ(AssemblageHeading(), "No. species    Ind. of Ass.      Total biomass " + kMeasureHeadings);
  EXPECT_EQ(AssemblageHeading().size(), 131u);
  // N rounds half away from zero.
  EXPECT_EQ(AssemblageLine(Example()), "         12            2346             1234.6 " + kMeasureFields);
}

TEST(CommunityLines, TotalSampleHeading) {
  EXPECT_EQ(TotalSampleHeading(), "No. species Ind. Sample      Total biomass " + kMeasureHeadings + "Area sampl. ");
  EXPECT_EQ(TotalSampleHeading().size(), 139u);
}

// The area follows from the design and maxSa: lin, dep and all give maxSa itself, seq 4 gives 4 x
// 4 = 16, ind 4 gives 1 + 4 + 9 + 16 = 30, and oct 6 gives 2^5 = 32. The designs ind and oct print
// the individuals without a decimal point.
TEST(CommunityLines, TotalSampleIndividualsAndAreaByDesign) {
  const struct {
    const char* method;
    int32_t maxSa;
    const char* individuals;
    const char* area;
  } cases[] = {
      {"lin", 7, "      2346.", "          7"},   {"dep", 7, "      2346.", "          7"},
      {"all", 100, "      2346.", "        100"}, {"seq", 4, "      2346.", "         16"},
      {"ind", 4, "       2346", "         30"},   {"oct", 6, "       2346", "         32"},
  };
  for (const auto& c : cases) {
    const std::string line = TotalSampleLine(Example(), Design(c.method, c.maxSa));
    // The slices below cover the line without a gap: 12 + 11 + 20 + 84 + 12 = 139.
    EXPECT_EQ(line.size(), 139u) << c.method;
    EXPECT_EQ(line.substr(0, 12), "         12 ") << c.method;
    EXPECT_EQ(line.substr(12, 11), c.individuals) << c.method;
    EXPECT_EQ(line.substr(23, 20), "             1234.6 ") << c.method;
    EXPECT_EQ(line.substr(43, 84), kMeasureFields) << c.method;
    EXPECT_EQ(line.substr(127), std::string(c.area) + " ") << c.method;
  }
}

}  // namespace
}  // namespace varokin
