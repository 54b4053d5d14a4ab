// The sample-state block and the per-unit counts behind it, for each design.
#include "results/sample_state.h"

#include <gtest/gtest.h>

#include "dynamics/dynamics_fixture.h"
#include "io/text_field.h"
#include "session/dynamics_reports.h"
#include "support/program_run.h"

namespace varokin {
namespace {

using testing::DynamicsFixture;
using testing::Lines;

// Units on cells (1, 1), (2, 2), (3, 3): empty; five individuals of five
// species; three individuals of one species. Row 6 is a freed row.
struct BlockFixture : DynamicsFixture {
  BlockFixture() : DynamicsFixture(3, 6, 3) {
    for (int32_t s = 1; s <= 5; ++s) Place(s, 2, 2, 1);
    Place(1, 3, 3, 3);
    Place(2, 1, 2, 9);  // outside every unit
    state.pool.table[6].SpeNo = 0.0f;
  }
};

const std::vector<std::string> kValueRows = {"      S       0       5       1", "      N       0       5       3",
                                             "  Alpha    0.00 1000.00    0.00"};

TEST(SampleState, NormalBlockGoesToTheSuccessionFile) {
  BlockFixture fixture;
  RecordSampleState(fixture.recorder, SampleStateMoment::afterDynamics, fixture.sampled);
  std::vector<std::string> expected = {"      1       0       1       3", "      2       0       1       0",
                                       "      3       0       1       0", "      4       0       1       0",
                                       "      5       0       1       0", "      0       0       0       0"};
  expected.insert(expected.end(), kValueRows.begin(), kValueRows.end());
  EXPECT_EQ(Lines(fixture.Succession()), expected);
  EXPECT_EQ(fixture.Cells(), "");
}

TEST(SampleState, InitialStateGivesOnlyTheValueRowsToTheCellsFile) {
  BlockFixture fixture;
  RecordSampleState(fixture.recorder, SampleStateMoment::beforeCycles, fixture.sampled);
  EXPECT_EQ(Lines(fixture.Cells()), kValueRows);
  EXPECT_EQ(fixture.Succession(), "");
}

TEST(SampleState, NoBlockWithoutASuccessionFile) {
  BlockFixture fixture;
  fixture.state.files.succession.Close();
  RecordSampleState(fixture.recorder, SampleStateMoment::afterDynamics, fixture.sampled);
  RecordSampleState(fixture.recorder, SampleStateMoment::beforeCycles, fixture.sampled);
  EXPECT_EQ(Lines(fixture.Cells()), kValueRows);
}

// The N row of the block for a design, on a 7 x 7 grid where every cell
// holds one individual but the window corner cell, which holds 100.
std::string NRow(const char* design, int32_t maxSa, int32_t offset) {
  DynamicsFixture fixture(7, 1, maxSa);
  for (int32_t x = 1; x <= 7; ++x) {
    for (int32_t y = 1; y <= 7; ++y) fixture.Place(1, x, y, 1);
  }
  fixture.Place(1, offset + 1, offset + 1, 100);
  fixture.state.settings.Method = Padded(design, kText7);
  fixture.set->layout.WindowOffset = offset;
  RecordSampleState(fixture.recorder, SampleStateMoment::beforeCycles, fixture.sampled);
  return Lines(fixture.Cells())[1];
}

TEST(SampleState, AreaDesignsCountTheirOwnUnitsAtTheCurrentWindow) {
  // Nested squares with the corner in all of them.
  EXPECT_EQ(NRow("seq", 3, 1), "      N     100     103     108");
  // Squares along the diagonal: [1,1], [2,3], [4,6] from the window corner.
  EXPECT_EQ(NRow("ind", 3, 1), "      N     100       4       9");
  // Octaves: rectangles 1x1, 1x2, 2x2, 2x4; units 1 to 3 hold the cells each
  // step adds, the last unit the whole rectangle with the corner.
  EXPECT_EQ(NRow("oct", 4, 2), "      N       1       2       4     107");
  // Single cells as laid out (the diagonal), whatever the window.
  EXPECT_EQ(NRow("lin", 2, 3), "      N       1       1");
}

TEST(SampleState, BlockOfAnAreaDesign) {
  DynamicsFixture fixture(6, 2, 3);
  for (int32_t x = 1; x <= 6; ++x) {
    for (int32_t y = 1; y <= 6; ++y) fixture.Place(x <= 3 ? 1 : 2, x, y, 2);
  }
  fixture.state.settings.Method = Padded("ind", kText7);
  RecordSampleState(fixture.recorder, SampleStateMoment::afterDynamics, fixture.sampled);
  EXPECT_EQ(Lines(fixture.Succession()),
            (std::vector<std::string>{"      1       2       8       0", "      2       0       0      18",
                                      "      S       1       1       1", "      N       2       8      18",
                                      "  Alpha    0.00    0.00    0.00"}));
}

}  // namespace
}  // namespace varokin
