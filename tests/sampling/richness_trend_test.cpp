// The verdict on the whole grid's richness over the progress reports: a
// table of synthetic series, each with the verdict its shape calls for.
#include "sampling/richness_trend.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace varokin {
namespace {

using Verdict = RichnessTrend::Verdict;

struct Series {
  std::vector<double> times, species;
};

// n reports at times 100, 200, ... with S given by shape(report index from 1).
Series Made(int n, const std::function<double(int)>& shape) {
  Series s;
  for (int k = 1; k <= n; ++k) {
    s.times.push_back(100.0 * k);
    s.species.push_back(shape(k));
  }
  return s;
}

// A fixed pattern of fluctuations, -3 .. 3 species, without a trend.
double Wobble(int k) {
  const int pattern[] = {0, 2, -1, 3, -2, 1, -3, 2, 0, -1, 1, -2};
  return pattern[k % 12];
}

TEST(RichnessTrend, VerdictsOfSyntheticSeries) {
  const struct {
    const char* what;
    Series series;
    Verdict verdict;
  } cases[] = {
      {"flat", Made(50, [](int) { return 40.0; }), Verdict::levelledOff},
      {"fluctuating about a level", Made(50, [](int k) { return 70.0 + Wobble(k); }), Verdict::levelledOff},
      {"a rise over the first third, then a level",
       Made(50, [](int k) { return (k < 17 ? 10.0 + 4.0 * k : 74.0) + Wobble(k); }), Verdict::levelledOff},
      {"rising to the end", Made(50, [](int k) { return 10.0 + 0.8 * k + 0.5 * Wobble(k); }), Verdict::stillRising},
      {"relaxing slowly to a level far above",
       Made(50, [](int k) { return 80.0 - 70.0 * std::exp(-k / 60.0) + Wobble(k); }), Verdict::stillRising},
      {"falling to the end", Made(50, [](int k) { return 200.0 - 2.0 * k + Wobble(k); }), Verdict::stillFalling},
      {"a steady rise of less than one species", Made(50, [](int k) { return 10.0 + (k > 40 ? 0.5 : 0.0); }),
       Verdict::levelledOff},
      {"fifteen reports: judged", Made(15, [](int k) { return 3.0 * k; }), Verdict::stillRising},
      {"fourteen reports: too few", Made(14, [](int k) { return 3.0 * k; }), Verdict::notJudged},
      // The species alive at the nine reports of a 32 x 32 grid run with
      // IndFac 10, Birth 0.5 and SpecRate 0.01, rising from 20 placed
      // species; its last cycle, without speciation, lost a fifth of them.
      // Over a window of six reports this looked levelled off.
      {"nine reports of a run far from its equilibrium: too few",
       Made(9, [](int k) { return std::vector<double>{261, 433, 568, 680, 774, 853, 924, 979, 780}[k - 1]; }),
       Verdict::notJudged},
      {"no report", Series{}, Verdict::notJudged},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(JudgeRichness(c.series.times, c.series.species).verdict, c.verdict) << c.what;
  }
}

// The window is the last two thirds of the reports, rounded up; the change
// is the fitted line's over the window, the spread the standard deviation
// of S there.
TEST(RichnessTrend, ChangeAndSpreadOfTheWindow) {
  // 50 reports: the window is reports 17 .. 50, where S = 2k exactly.
  const Series s = Made(50, [](int k) { return k < 17 ? 0.0 : 2.0 * k; });
  const RichnessTrend trend = JudgeRichness(s.times, s.species);
  EXPECT_EQ(trend.progressReports, 50);
  EXPECT_EQ(trend.reports, 34);
  EXPECT_NEAR(trend.change, 2.0 * 33, 1e-9);
  // The standard deviation of 2k over 34 consecutive k: 2 sqrt(34 x 35 / 12).
  EXPECT_NEAR(trend.spread, 2.0 * std::sqrt(34.0 * 35.0 / 12.0), 1e-9);
  EXPECT_EQ(trend.verdict, Verdict::stillRising);
  const Series fifteen = Made(15, [](int) { return 1.0; });
  EXPECT_EQ(JudgeRichness(fifteen.times, fifteen.species).reports, 10);
}

}  // namespace
}  // namespace varokin
