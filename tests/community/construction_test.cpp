// The construction of whole sets, stage after stage as the pipeline runs
// them: for every source and design the species table, TotalIndividuals and
// the cell grid agree.
#include <gtest/gtest.h>

#include "community/distribution_file.h"
#include "community/placement.h"
#include "community/set_arrays.h"
#include "io/text_field.h"
#include "results/fixed_width_recorder.h"
#include "sampling/sample_units.h"
#include "session/pipeline.h"
#include "support/program_run.h"
#include "support/stage_fixture.h"

namespace varokin {
namespace {

using testing::Lines;
using testing::StageFixture;

// The construction stages of one set, in pipeline order.
bool ConstructSet(StageFixture& fixture) {
  RunState& state = fixture.state;
  RunSettings& p = state.settings;
  FixedWidthRecorder recorder(state.files);
  if (FileSource(p)) ReadDistribution(p, state.pool, state.console, state.inputs.distribution);
  ReportPool(state.console, p, state.pool.TotalIndividuals);
  SetState& set = fixture.MakeCheckedSet();
  recorder.SetStarted(p);
  LayOutSet(p, state.random, set, recorder);
  if (!AssignSetSpecies(p, state.random, state.console, state.pool, recorder)) return false;
  recorder.SpeciesAssigned();
  PlaceIndividuals(p, state.random, state.pool, set.grid, Habitat{set.habitat, set.habitatTerms, set.HabitatResponse});
  RedrawWindowOffset(p, state.random, set.layout);
  recorder.CommunityPlaced(state.pool.table, p.Species);
  return true;
}

// The sum of the AssInd column of the species-table rows in the text.
int64_t AssIndSum(const std::string& distribution) {
  int64_t sum = 0;
  bool rows = false;
  for (const std::string& line : Lines(distribution)) {
    if (line.rfind("SpeNo", 0) == 0) {
      rows = true;
      continue;
    }
    if (rows) sum += std::stoll(line.substr(38, 15));
  }
  return sum;
}

TEST(Construction, EverySourceAndDesignPlacesWhatTheTableShows) {
  const char* distribution = "A rank-order distribution\n*\n120\n60\n33.5\n0\n8\n2\nend\n";
  for (const char* source : {"g", "m", "o"}) {
    for (const char* method : {"seq", "dep", "ind", "oct", "lin", "all"}) {
      for (float maxD : {3.0f, 0.0f, -1.0f}) {
        StageFixture fixture;
        fixture.OpenResultFiles();
        RunSettings& p = fixture.state.settings;
        testing::UseSmallSet(p);
        p.Areal = 6;
        p.SampA = 4;
        p.maxSa = 4;
        p.Method = Padded(method, kText7);
        p.Species = 12;
        p.maxD = maxD;
        p.minD = 0.05f;
        p.Aggreg = 1.5f;
        p.AreaHet = 2.0f;
        p.FracM = Padded("super", kText7);
        p.Scale1 = 1.5f;
        p.Source = KeywordValue<SpeciesSource>(source);
        p = DeriveSettings(p, 0, true);
        if (FileSource(p)) fixture.OpenInput(fixture.state.inputs.distribution, distribution);
        const std::string name = std::string(source) + " " + method + " " + std::to_string(maxD);

        ASSERT_TRUE(ConstructSet(fixture)) << name;
        const SpeciesPool& pool = fixture.state.pool;
        int64_t onGrid = 0;
        for (int32_t s = 1; s <= p.Species; ++s) {
          EXPECT_EQ(fixture.set->grid.SpeciesTotal(s), static_cast<int64_t>(pool.table[s].AssInd)) << name << " " << s;
          onGrid += fixture.set->grid.SpeciesTotal(s);
        }
        EXPECT_EQ(AssIndSum(fixture.FileText("Distribution")), onGrid) << name;
        // Without a maximum density the total is the number placed; with one,
        // generated communities sum their targets, read ones keep the file's total.
        if (maxD <= 0.0f || p.Source == SpeciesSource::generated) {
          EXPECT_EQ(pool.TotalIndividuals, onGrid) << name;
        } else {
          EXPECT_EQ(pool.TotalIndividuals, 223) << name;
        }
      }
    }
  }
}

}  // namespace
}  // namespace varokin
