// A stop asked for (the run's signal handler notes it) ends the long stages
// of a set at their next safe point: the placement of a species within
// 65,536 draws, the habitat grid and the pass over the cells between two
// rows, by StopRequested; without one noted they run through.
#include <gtest/gtest.h>

#include <csignal>

#include "community/habitat_generation.h"
#include "community/placement.h"
#include "dynamics/dynamics_engine.h"
#include "io/stop_request.h"
#include "io/text_field.h"
#include "support/stage_fixture.h"

namespace varokin {
namespace {

using testing::StageFixture;

// Notes a stop for as long as it lives.
struct StopNoted {
  StopNoted() { NoteStopRequest(SIGTERM); }
  ~StopNoted() { ClearStopRequest(); }
};

// An engine whose turns count the cells.
class CountingEngine final : public DynamicsEngine {
 public:
  void CellTurn(int32_t, int32_t) override { ++turns; }
  bool Speciation() override { return true; }
  std::optional<std::string> BrokenInvariant() const override { return std::nullopt; }
  int64_t turns = 0;
};

TEST(StopPoints, ThePassOverTheCellsEndsBetweenTwoRows) {
  CountingEngine engine;
  engine.PassOverCells(40);
  EXPECT_EQ(engine.turns, 1600);
  const StopNoted stop;
  try {
    engine.PassOverCells(40);
    ADD_FAILURE() << "the pass ran through";
  } catch (const StopRequested& requested) {
    EXPECT_EQ(requested.signal, SIGTERM);
  }
  EXPECT_EQ(engine.turns, 1600) << "no cell of the stopped pass took its turn";
}

TEST(StopPoints, TheHabitatGridAndThePlacementEnd) {
  for (const char* kind : {"rmd", "super"}) {
    StageFixture fixture;
    RunSettings& p = fixture.state.settings;
    p.Areal = 65;
    p.FracM = Padded(kind, kText7);
    p.Scale1 = 2.3f;
    p.Scale2 = 1.3f;
    p.AreaHet = 5.0f;
    fixture.MakeSet();
    fixture.set->habitatTerms = PrepareHabitatTerms(p);
    const StopNoted stop;
    EXPECT_THROW(GenerateHabitatGrid(p, fixture.state.random, fixture.set->habitat, fixture.set->habitatTerms),
                 StopRequested)
        << kind;
  }
  // A species of a million individuals, one to a draw, is stopped within
  // its first 65,536 draws.
  StageFixture fixture;
  RunSettings& p = fixture.state.settings;
  testing::UseSmallSet(p);
  p.Species = 1;
  p.Aggreg = 0.0f;
  fixture.MakeCheckedSet();
  SpeciesPool& pool = fixture.state.pool;
  pool.table[1].SpeNo = 1.0f;
  pool.table[1].OrigInd = 1.0e6f;
  pool.TotalIndividuals = 1000000;
  pool.MinTarget = 1.0f;
  const StopNoted stop;
  EXPECT_THROW(PlaceIndividuals(p, fixture.state.random, pool, fixture.set->grid,
                                Habitat{fixture.set->habitat, fixture.set->habitatTerms, fixture.set->HabitatResponse}),
               StopRequested);
  EXPECT_LE(fixture.set->grid.GridTotal(), 65536);
}

}  // namespace
}  // namespace varokin
