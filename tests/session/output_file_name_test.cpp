// Result file names within 50 characters.
#include "session/output_file_name.h"

#include <gtest/gtest.h>

namespace varokin {
namespace {

TEST(OutputFileName, StemEndingAndSuffixWithinFifty) {
  EXPECT_EQ(OutputFileName("Cells", std::string(50, ' ')), "Cells.txt");
  EXPECT_EQ(OutputFileName("Sample", "A" + std::string(49, ' ')), "SampleA.txt");
  EXPECT_EQ(OutputFileName("Grid", " a b" + std::string(46, ' ')), "Grid a b.txt");
  const std::string forty(40, 'e');
  EXPECT_EQ(OutputFileName("Distribution", forty), "Distribution" + std::string(38, 'e'));
  EXPECT_EQ(OutputFileName("Distribution", std::string(36, 'e')), "Distribution" + std::string(36, 'e') + ".t");
}

}  // namespace
}  // namespace varokin
