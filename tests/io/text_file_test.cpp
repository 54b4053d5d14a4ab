// A result file written to a stream: the exact lines of each kind, lines
// held back, the file closed, and a stream that fails named by its stem.
#include "io/text_file.h"

#include <gtest/gtest.h>

#include <sstream>

namespace varokin {
namespace {

TEST(ResultFile, LinesOnAStream) {
  std::ostringstream text;
  ResultFile file;
  EXPECT_FALSE(file.IsOpen());
  file.OpenOn(text, "Cells");
  EXPECT_TRUE(file.IsOpen());
  EXPECT_EQ(file.Stem(), "Cells");
  file.Line("  as it stands");
  file.FreeLine("free");
  file.HoldBack(true);
  file.Line("held back");
  file.FreeLine("held back");
  file.HoldBack(false);
  file.Lines("a task's\nlines\n");
  file.Flush();
  EXPECT_EQ(text.str(), "  as it stands\n free\na task's\nlines\n");
  file.Close();
  EXPECT_FALSE(file.IsOpen());
  EXPECT_EQ(text.str(), "  as it stands\n free\na task's\nlines\n");
}

TEST(ResultFile, AFailingStreamIsNamedByTheStem) {
  std::ostringstream text;
  text.setstate(std::ios::badbit);
  ResultFile file;
  file.OpenOn(text, "Sample");
  try {
    file.Line("lost");
    FAIL() << "no write failure";
  } catch (const WriteFailure& failure) {
    EXPECT_EQ(failure.stem, "Sample");
  }
  // Reported once: a later flush does not try again.
  EXPECT_NO_THROW(file.Flush());
}

}  // namespace
}  // namespace varokin
