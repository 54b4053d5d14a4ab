// The reports of a run of the dynamics: the progress line of a study run in
// the Succession file and on the console, and a failed write.
#include "session/dynamics_reports.h"

#include <gtest/gtest.h>

#include "dynamics/dynamics_fixture.h"
#include "io/text_field.h"
#include "support/program_run.h"

namespace varokin {
namespace {

// The counters 3, 2, 0, 2, 0 that the study test passes appear as two sums, 5 and 2, which
// together hold all 7.
constexpr const char* kCycleLine = "Cycle:      1, Ind.:       12, Births/Deaths:       5, Immigr/Emigr:       2";

TEST(DynamicsReports, StudyCycleLineGoesToTheFileThenTheConsoleThenTheSampleState) {
  testing::DynamicsFixture fixture(1, 1);
  fixture.state.settings.Succ = Padded("succ", kText4);
  fixture.Place(1, 1, 1, 4);
  fixture.reports.CycleReported(CycleReport{1, 12, CycleCounters{3, 2, 0, 2, 0}});
  // The 12 comes from the report, while the lines after it follow the individuals placed: one
  // species with 4 of them gives S 1 and N 4.
  EXPECT_EQ(testing::Lines(fixture.Succession()),
            (std::vector<std::string>{kCycleLine, "      1       4", "      S       1", "      N       4",
                                      "  Alpha    0.00"}));
  EXPECT_EQ(fixture.ConsoleText(), std::string(kCycleLine) + "\n");
}

TEST(DynamicsReports, PlainRunReportsOnTheConsoleOnly) {
  testing::DynamicsFixture fixture(1, 1);
  fixture.reports.CycleReported(CycleReport{1, 12, CycleCounters{3, 2, 0, 2, 0}});
  EXPECT_EQ(fixture.Succession(), "");
  EXPECT_EQ(fixture.ConsoleText(), "Cycle:       1, Individuals handled:        12\n");
}

TEST(DynamicsReports, FailedCycleLineEndsTheProgramWithItsMessage) {
  testing::DynamicsFixture fixture(1, 1);
  fixture.state.settings.Succ = Padded("main", kText4);
  // Closing the file first makes the write fail, since a "main" study sends its cycle line there.
  fixture.state.files.succession.Close();
  try {
    fixture.reports.CycleReported(CycleReport{1, 12, CycleCounters{}});
    // ADD_FAILURE does not stop the test, so the console text below is still compared.
    ADD_FAILURE() << "the program should end";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.EndsWith(), Failure::Ending::withoutElapsedTime);
    PrintMessage(fixture.state.console, failure);
  }
  // The message stands alone: the file comes before the console, so a failed write leaves no cycle
  // line on the screen.
  EXPECT_EQ(fixture.ConsoleText(), " Error while writing to Succession.txt or to the screen\n");
}

}  // namespace
}  // namespace varokin
