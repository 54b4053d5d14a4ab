// Whether the species richness of the whole grid has levelled off by the end
// of the dynamics: the trend of S over the last two thirds of the progress
// reports, against the spread of S there (docs/equilibrium.md).
#pragma once

#include <cstdint>
#include <span>

namespace varokin {

struct RichnessTrend {
  enum class Verdict {
    levelledOff,   // the change over the window is within twice the spread, or under one species
    stillRising,   // it rises by more than twice the spread and by at least one species
    stillFalling,  // it falls by more than twice the spread and by at least one species
    notJudged,     // fewer than kJudgedReports progress reports
  };
  Verdict verdict = Verdict::notJudged;
  int32_t progressReports = 0;  // of the whole run
  int32_t reports = 0;          // in the window: the last two thirds of the progress reports
  double change = 0.0;          // of S over the window, by the least-squares line of S over time (species)
  double spread = 0.0;          // standard deviation of S over the window (species)
};

// The fewest progress reports that are judged (ten in the window): over a
// shorter window the spread of S, which its rise adds to, and a last cycle
// that loses species (it has no speciation) hide most rises
// (docs/equilibrium.md).
inline constexpr int32_t kJudgedReports = 15;

// S at the progress reports, in order, with their times (individuals handled).
RichnessTrend JudgeRichness(std::span<const double> times, std::span<const double> species);

}  // namespace varokin
