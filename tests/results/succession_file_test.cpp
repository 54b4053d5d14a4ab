// The cycle line of a study run and its failure.
#include "results/succession_file.h"

#include <gtest/gtest.h>

#include "base/program_end.h"
#include "dynamics/dynamics_fixture.h"
#include "support/program_run.h"

namespace varokin {
namespace {

// Sends one cycle line through WriteCycleLine on a small fixture and compares both destinations,
// then closes the succession file first to see the write end in a ProgramEnd with a console
// message.
TEST(SuccessionFile, CycleLineGoesToTheFileThenTheConsole) {
  testing::DynamicsFixture fixture(1, 1);
  WriteCycleLine(fixture.state, "Cycle:      1");
  EXPECT_EQ(fixture.Succession(), "Cycle:      1\n");
  EXPECT_EQ(fixture.ConsoleText(), "Cycle:      1\n");
}

TEST(SuccessionFile, FailedCycleLineEndsTheProgramWithItsMessage) {
  testing::DynamicsFixture fixture(1, 1);
  fixture.state.files.succession.Close();
  try {
    WriteCycleLine(fixture.state, "Cycle:      1");
    ADD_FAILURE() << "the program should end";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.kind, ProgramEnd::WaitOnly);
  }
  // The cycle line itself is missing here: the file is written first, so its failure keeps the
  // line from the console.
  EXPECT_EQ(fixture.ConsoleText(), " Error while writing to Succession.txt or to the screen\n");
}

}  // namespace
}  // namespace varokin
