// The progress of a scripted run's sets on standard error: before the
// dynamics of a set, its grid, the individuals placed and the individuals
// the dynamics will handle; during them, a progress bar on a terminal (set k
// of n, individuals handled of the total, percentage, elapsed and remaining
// time), or else a plain line at most every few seconds. The console
// program's own output is not touched.
#pragma once

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>

#include "base/run_settings.h"
#include "base/species_pool.h"
#include "dynamics/dynamics_observer.h"

namespace varokin {

// The individuals handled that a set's counters count: 2^63 (and as text
// the largest count, one less). A set whose goal reaches it stops before its
// dynamics.
constexpr double kMostIndividualsHandled = 9223372036854775808.0;
inline constexpr const char* kMostHandledText = "9223372036854775807";

struct ProgressStyle {
  bool terminal = false;          // standard error is a terminal: one bar, redrawn in place
  std::function<double()> clock;  // seconds on a steady clock
  double plainInterval = 5.0;     // seconds between two plain progress lines
  double barInterval = 0.25;      // seconds between two drawings of the bar
};

// Hours, minutes and seconds: "1:02:03".
std::string ClockText(double seconds);

class SetProgress final : public DynamicsObserver {
 public:
  // The set is number `index` of `count` running; settings and pool are the
  // set's, read when its dynamics start. unit: what is counted, "set" or,
  // in a sweep, "task".
  SetProgress(std::ostream& err, const ProgressStyle& style, int32_t index, int32_t count, const RunSettings& settings,
              const SpeciesPool& pool, std::string unit = "set");

  void EstimatesMade(const EquilibriumEstimates&) override {}
  // Shows the set's grid and individuals; a goal beyond what the counters
  // count stops the set (a Failure saying so) before it runs for ever.
  void CyclesStarting() override;
  void StudyStarted(StudyStart) override {}
  void CycleReported(const CycleReport&) override {}
  void CycleEnded(int64_t individualsHandled) override;
  void RunFinished(const RunTotals& totals) override;
  void EventLimitReached() override;
  void SpeciesLimitReached() override;
  // The set stops: the bar ends, the stop itself is reported as the set's failure.
  void CountLimitReached() override { Close(); }
  // Ends a bar still drawn (the set stopped during its dynamics).
  void Close();

 private:
  std::string Prefix() const;
  void Show(int64_t handled);
  void Notice(const std::string& text);

  std::ostream& err_;
  const ProgressStyle& style_;
  int32_t index_, count_;
  std::string unit_;
  const RunSettings& settings_;
  const SpeciesPool& pool_;
  double goal_ = 0.0;
  double start_ = 0.0;
  double lastShown_ = 0.0;
  bool barDrawn_ = false;
};

}  // namespace varokin
