// The mainland matrix file: one data line per grid row, unreadable values
// abandoning their row, and the echo of every complete row.
#include "community/mainland_matrix.h"

#include <gtest/gtest.h>

#include "community/token_lines.h"
#include "support/stage_fixture.h"

namespace varokin {
namespace {

using testing::StageFixture;

// Feeds short matrix texts to ReadMainlandMatrix and checks the stored capacities, the console
// echo and the loaded flag. The heading line is skipped, then one line is read for each of the
// Areal rows. Input that runs out throws InputLinesEnded, while a matrix too large to hold fails
// with a console message; neither leaves a loaded matrix behind.
TEST(MainlandMatrix, ReadsRowsAndEchoesTheCompleteOnes) {
  StageFixture fixture;
  fixture.state.settings.Areal = 3;
  fixture.OpenInput(fixture.state.inputs.matrix, "capacities\n1 2 3 4\n40 x 60\n7\n");
  ReadMainlandMatrix(fixture.state.settings.Areal, fixture.state.console, fixture.state.inputs.matrix,
                     fixture.state.mainland);
  const MainlandMatrix& m = fixture.state.mainland;
  EXPECT_TRUE(m.MainlandLoaded);
  const int32_t expected[3][3] = {{1, 2, 3}, {40, 0, 0}, {7, 0, 0}};
  for (int32_t x = 1; x <= 3; ++x) {
    for (int32_t y = 1; y <= 3; ++y) EXPECT_EQ(m.Capacity(x, y), expected[x - 1][y - 1]) << x << "," << y;
  }
  // A row outside the grid reads as 0.
  EXPECT_EQ(m.Capacity(4, 1), 0);
  // The row with an unreadable value is not echoed; a short row is.
  EXPECT_EQ(fixture.ConsoleText(),
            "        1         2         3 \n"
            "        7         0         0 \n");
}

TEST(MainlandMatrix, ValuesAreReadFromTheirFirst12Characters) {
  StageFixture fixture;
  fixture.state.settings.Areal = 2;
  fixture.OpenInput(fixture.state.inputs.matrix, "h\n000000000012345 5\n9999999999999 5\n");
  ReadMainlandMatrix(fixture.state.settings.Areal, fixture.state.console, fixture.state.inputs.matrix,
                     fixture.state.mainland);
  // The first 12 characters are ten zeros and 12. The remaining 345 is dropped and does not become
  // the next value, which is 5.
  EXPECT_EQ(fixture.state.mainland.Capacity(1, 1), 12);
  EXPECT_EQ(fixture.state.mainland.Capacity(1, 2), 5);
  EXPECT_EQ(fixture.state.mainland.Capacity(2, 1), 0);  // beyond 32 bits: unreadable
  // The 5 on this line is readable, but the value before it has already abandoned the row.
  EXPECT_EQ(fixture.state.mainland.Capacity(2, 2), 0);
}

TEST(MainlandMatrix, AFileThatEndsEarlyEndsTheProgram) {
  // The last text has enough lines, but its blank line counts as the end of the input, so the row
  // 3 4 is not used.
  for (const char* file : {"", "heading only\n", "h\n1 2\n", "h\n1 2\n\n3 4\n"}) {
    StageFixture fixture;
    fixture.state.settings.Areal = 2;
    fixture.OpenInput(fixture.state.inputs.matrix, file);
    try {
      ReadMainlandMatrix(fixture.state.settings.Areal, fixture.state.console, fixture.state.inputs.matrix,
                         fixture.state.mainland);
      ADD_FAILURE() << "the matrix should end early: " << file;
    } catch (const InputLinesEnded& ended) {
      EXPECT_TRUE(ended.AtEnd()) << file;
      EXPECT_EQ(ended.Message(), "End of batch file reached") << file;
    }
    // The flag stays false even where a first row had been read, so a partly filled matrix does
    // not pass for a loaded one.
    EXPECT_FALSE(fixture.state.mainland.MainlandLoaded);
  }
}

TEST(MainlandMatrix, AMatrixTooLargeForTheMachineEndsWithAMessage) {
  StageFixture fixture;
  // A side of 3,000,000 means 9 x 10^12 cells. The refusal comes before any row is read, so the
  // console holds no echo.
  fixture.state.settings.Areal = 3000000;
  fixture.OpenInput(fixture.state.inputs.matrix, "h\n1\n");
  EXPECT_TRUE(fixture.Fails([&] {
    ReadMainlandMatrix(fixture.state.settings.Areal, fixture.state.console, fixture.state.inputs.matrix,
                       fixture.state.mainland);
  }));
  EXPECT_EQ(fixture.ConsoleText(), " Not enough memory for the mainland matrix: Areal 3000000\n");
  EXPECT_TRUE(fixture.state.mainland.values.empty());
}

}  // namespace
}  // namespace varokin
