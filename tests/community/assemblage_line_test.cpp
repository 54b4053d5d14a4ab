// Assemblage lines of a distribution file: which tokens are read, in which
// format, and what an unreadable token or the end of the file does.
#include "community/assemblage_line.h"

#include <gtest/gtest.h>

#include "io/text_field.h"
#include "support/stage_fixture.h"

namespace varokin {
namespace {

using testing::StageFixture;

// Reads one assemblage line from the fixture's distribution input into state.parameters, where the
// tests then look for the fields.
void ReadAssemblageLine(StageFixture& fixture) {
  RunState& state = fixture.state;
  ReadNextAssemblageLine(state.parameters, state.inputs.distribution);
}

// Tokens 2 to 5 (a b c d) and whatever follows token 9 leave no trace in the fields checked.
TEST(AssemblageLine, ReadsTokens1And6To9) {
  StageFixture fixture;
  fixture.OpenInput(fixture.state.inputs.distribution, "  120 a b c d lognormal 12345 1.5 7 99 x\n");
  ReadAssemblageLine(fixture);
  const RunParameters& p = fixture.state.parameters;
  EXPECT_EQ(p.FileSpecies, 120);
  // The first four characters of the model name are kept and filled with blanks to nine.
  EXPECT_EQ(p.Model, "logn     ");
  // A number without a decimal point is divided by 10000, so 12345 gives 1.2345 and 7 gives
  // 0.0007, while 1.5 keeps its own point.
  EXPECT_FLOAT_EQ(p.ConstK, 1.2345f);  // four implied decimals
  EXPECT_FLOAT_EQ(p.ConstX, 1.5f);
  EXPECT_FLOAT_EQ(p.TruncF, 0.0007f);
}

// The line stops after token 7, so ConstX and TruncF must still hold the values set beforehand.
TEST(AssemblageLine, MissingTokensKeepTheirFields) {
  StageFixture fixture;
  RunParameters& p = fixture.state.parameters;
  p.Model = Padded("old", 9);
  p.ConstK = 2.0f;
  p.ConstX = 3.0f;
  p.TruncF = 4.0f;
  fixture.OpenInput(fixture.state.inputs.distribution, "1234567890 b c d e f 5.0\n");
  ReadAssemblageLine(fixture);
  EXPECT_EQ(p.FileSpecies, 123456789);  // only 9 characters are read
  EXPECT_EQ(p.Model, "f        ");
  EXPECT_EQ(p.ConstK, 5.0f);
  EXPECT_EQ(p.ConstX, 3.0f);
  EXPECT_EQ(p.TruncF, 4.0f);
}

// Each case spoils one numeric token. The species number is read as an integer, so 12.5 is already
// unreadable there.
TEST(AssemblageLine, AnUnreadableTokenEndsWithItsMessageAndTheLine) {
  struct Case {
    const char* line;
    const char* message;
  };
  for (const Case& c : {
           Case{"12.5 a b c d m 1 1 1", "Error while reading the species number from distribution file"},
           Case{"12 a b c d m z 1 1", "Error while reading the parameter z from distribution file"},
           Case{"12 a b c d m 1 x 1", "Error while reading the parameter X from distribution file"},
           Case{"12 a b c d m 1 1 1..", "Error while reading the truncation factor from distribution file"},
       }) {
    StageFixture fixture;
    fixture.OpenInput(fixture.state.inputs.distribution, std::string(c.line) + "\n");
    EXPECT_TRUE(fixture.Fails([&] { ReadAssemblageLine(fixture); }));
    // The offending line is echoed after one blank, filled up to 512 characters.
    EXPECT_EQ(fixture.ConsoleText(), " " + std::string(c.message) + "\n " + Padded(c.line, 512) + "\n");
  }
}

// A line of blanks counts as no line, so both files reach the end and give the same message.
TEST(AssemblageLine, NoFurtherLineEndsTheBatch) {
  for (const char* file : {"", "   \n"}) {
    StageFixture fixture;
    fixture.OpenInput(fixture.state.inputs.distribution, file);
    EXPECT_TRUE(fixture.Fails([&] { ReadAssemblageLine(fixture); }));
    EXPECT_EQ(fixture.ConsoleText(), " End of batch file reached\n");
  }
}

}  // namespace
}  // namespace varokin
