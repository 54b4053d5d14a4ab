// The view across sets: the axis each varying parameter is drawn on (log for
// values spanning more than a decade, symlog when 0 comes with them, linear
// otherwise), and each set's mean of its replicates with their spread.
#include "report/sweep_views.h"

#include <gtest/gtest.h>

#include <cmath>

namespace varokin {
namespace {

using nlohmann::json;

// Sets 1 .. n, two replicates each, with spec_rate, d_fix and method as
// given and the whole grid's species 10 x set + replicate.
RunTables Sweep(const std::vector<std::tuple<double, double, std::string>>& sets) {
  RunTables t;
  int64_t set = 0;
  for (const auto& [specRate, dFix, method] : sets) {
    ++set;
    t.sets[set] = json::array();
    t.community[set] = json::array();
    for (int64_t replicate : {1, 2}) {
      t.sets[set].push_back({{"replicate", replicate},
                             {"label", "s" + std::to_string(set)},
                             {"spec_rate_per_cycle", specRate},
                             {"d_fix", dFix},
                             {"method", method},
                             {"richness_verdict", "levelled_off"}});
      t.community[set].push_back(
          {{"replicate", replicate}, {"community", "grid_after_dynamics"}, {"species_richness", 10 * set + replicate}});
    }
  }
  return t;
}

TEST(SweepViews, EachParameterOnTheAxisItsValuesCallFor) {
  const SweepViews views = BuildSweepViews(Sweep({{0.0001, 0.5, "lin"}, {0.001, 1.0, "all"}, {0.01, 2.0, "lin"}}));
  ASSERT_EQ(views.varying.size(), 3u);
  EXPECT_EQ(views.varying[0].column, "method");  // in the sets table's order
  EXPECT_FALSE(views.varying[0].numeric);
  EXPECT_EQ(views.varying[0].distinct, 2u);
  EXPECT_EQ(views.varying[1].column, "spec_rate_per_cycle");
  EXPECT_EQ(views.varying[1].scale, "log");
  EXPECT_EQ(views.varying[2].column, "d_fix");
  EXPECT_EQ(views.varying[2].scale, "linear");  // 0.5 to 2: within a decade

  const SweepViews withZero = BuildSweepViews(Sweep({{0.0, 0, "lin"}, {0.0001, 0, "lin"}, {0.01, 0, "lin"}}));
  ASSERT_EQ(withZero.varying.size(), 1u);
  EXPECT_EQ(withZero.varying[0].scale, "symlog");
  EXPECT_EQ(withZero.varying[0].symlogConstant, 0.0001);
}

TEST(SweepViews, TheMeanOfEachSetsReplicatesWithTheirSpread) {
  const SweepViews views = BuildSweepViews(Sweep({{0.0001, 0, "lin"}, {0.001, 0, "lin"}}));
  EXPECT_EQ(views.replicatesPerSet, 2);
  EXPECT_EQ(views.summary.size(), 4u);
  size_t points = 0;
  for (const json& point : views.points) points += point["measure"] == "grid_species";
  EXPECT_EQ(points, 4u);
  const double sd = std::sqrt(0.5);  // of 11 and 12, and of 21 and 22
  size_t means = 0;
  for (const json& mean : views.means) {
    if (mean["measure"] != "grid_species") continue;
    ++means;
    const double expected = mean["set"] == 1 ? 11.5 : 21.5;
    EXPECT_EQ(mean["mean"], expected);
    EXPECT_DOUBLE_EQ(mean["sd"].get<double>(), sd);
    EXPECT_DOUBLE_EQ(mean["low"].get<double>(), expected - sd);
    EXPECT_DOUBLE_EQ(mean["high"].get<double>(), expected + sd);
    EXPECT_EQ(mean["replicates"], 2);
    EXPECT_EQ(mean["spec_rate_per_cycle"], mean["set"] == 1 ? 0.0001 : 0.001);
  }
  EXPECT_EQ(means, 2u);
}

}  // namespace
}  // namespace varokin
