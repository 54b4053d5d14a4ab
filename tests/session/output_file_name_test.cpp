// Result file names within 50 characters, and the endings a scripted run
// takes: those that make the same names on every route and cut none.
#include "session/output_file_name.h"

#include <gtest/gtest.h>

#include "io/text_field.h"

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

TEST(OutputFileName, TheEndingsARunTakes) {
  EXPECT_EQ(kLongestEnding, 34u);
  const std::string takes = ": an ending is UTF-8 text of at most 34 bytes without '/', line feeds or NUL bytes";
  const std::string option = "--ending (by default the file stem of PARAMS)";
  struct Case {
    std::string ending, problem;  // empty: taken
  };
  for (const Case& c : {
           Case{"params", ""},
           Case{"", ""},
           Case{"a é+(x) 'q' \"w\"\t\r", ""},
           Case{std::string(34, 'e'), ""},
           Case{std::string(34, 'e') + "   ", ""},  // the blanks at the end make no name
           Case{std::string(32, 'e') + "é", ""},
           Case{std::string(35, 'e'),
                option + " is 35 bytes long and would cut the result files' names at 50 characters" + takes},
           Case{std::string(33, 'e') + "é",
                option + " is 35 bytes long and would cut the result files' names at 50 characters" + takes},
           Case{"../up", "--ending '../up' may not hold a '/': the result files stay in --out"},
           Case{"a\nb", option + " holds a line feed" + takes},
           Case{std::string("a\0b", 3), option + " holds a NUL byte" + takes},
           Case{"ab\xE9", option + " is not UTF-8 text from byte 3 on" + takes},
           Case{"\xC3", option + " is not UTF-8 text from byte 1 on" + takes},
           Case{"a\xC0\xAF", option + " is not UTF-8 text from byte 2 on" + takes},     // an overlong '/'
           Case{"\xED\xA0\x80", option + " is not UTF-8 text from byte 1 on" + takes},  // a surrogate
           Case{"\xF4\x90\x80\x80", option + " is not UTF-8 text from byte 1 on" + takes},
       }) {
    EXPECT_EQ(EndingProblem(c.ending).value_or(""), c.problem) << c.ending;
    if (!c.problem.empty()) continue;
    // A taken ending cuts no name: each is the stem, the ending and .txt.
    const std::string kept(TrimmedRight(c.ending));
    EXPECT_EQ(OutputFileName("Distribution", Padded(c.ending, 50)), "Distribution" + kept + ".txt") << c.ending;
    EXPECT_TRUE(IsResultFileName("Succession" + kept + ".txt", Padded(c.ending, 50))) << c.ending;
  }
  EXPECT_FALSE(IsResultFileName("Cellsb.txt", Padded("c", 50)));
  EXPECT_FALSE(IsResultFileName("Notes.txt", Padded("", 50)));
}

}  // namespace
}  // namespace varokin
