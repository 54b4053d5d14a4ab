/*
 * Turns a set's count of individuals handled into progress text, either a bar redrawn in place or
 * plain lines spaced by an interval. CyclesStarting has to come first, as it fixes the goal and
 * the start time from which Show works out share, elapsed and remaining time. CycleEnded then
 * passes the count on to Show. A bar left standing on the terminal is remembered in barDrawn_, so
 * that Close and Notice can end its line before other text follows.
 */
#include "run/set_progress.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "dynamics/run_progress.h"
#include "io/failure.h"

namespace varokin {

namespace {

constexpr int kBarWidth = 24;

std::string WholeNumber(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.0f", value);
  return text;
}

}  // namespace

// Negative and NaN seconds fail the floor > 0.0 test and give 0:00:00. The fraction is dropped, so
// 3723.9 gives 1:02:03, and hours run on without turning into days.
std::string ClockText(double seconds) {
  // Beyond a hundred million years a time is no estimate worth its digits;
  // held there, it also stays within the 64-bit count below.
  constexpr double kLongest = 3.2e15;
  const double floor = std::floor(seconds);
  const auto whole = static_cast<int64_t>(floor > 0.0 ? std::min(floor, kLongest) : 0.0);
  char text[48];
  std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", static_cast<long long>(whole / 3600),
                static_cast<long long>(whole / 60 % 60), static_cast<long long>(whole % 60));
  return text;
}

// err, style, settings and pool are kept by reference and must outlive this object.
SetProgress::SetProgress(std::ostream& err, const ProgressStyle& style, int32_t index, int32_t count,
                         const RunSettings& settings, const SpeciesPool& pool, std::string unit)
    : err_(err),
      style_(style),
      index_(index),
      count_(count),
      unit_(std::move(unit)),
      settings_(settings),
      pool_(pool) {}

std::string SetProgress::Prefix() const {
  return unit_ + " " + std::to_string(index_) + " of " + std::to_string(count_);
}

void SetProgress::CyclesStarting() {
  goal_ = static_cast<double>(RunGoal(pool_.TotalIndividuals, settings_.IndFac));
  // Written as a negated less-than so that a NaN goal would be refused too.
  if (!(goal_ < kMostIndividualsHandled)) {
    char text[160];
    std::snprintf(text, sizeof text, "IndFac %.6g x the %lld individuals placed makes %.6g individuals to handle",
                  static_cast<double>(settings_.IndFac), static_cast<long long>(pool_.TotalIndividuals), goal_);
    throw Failure(std::string(text) + ", more than the program counts (" + kMostHandledText + ")");
  }
  // Both times start equal, so the first progress appears a full interval after the line below.
  start_ = lastShown_ = style_.clock();
  err_ << "varokin run: " << Prefix() << ": grid " << settings_.Areal << " x " << settings_.Areal << " cells, "
       << pool_.TotalIndividuals << " individuals placed, " << WholeNumber(goal_) << " individuals to handle"
       << std::endl;
}

void SetProgress::CycleEnded(int64_t individualsHandled) { Show(individualsHandled); }

void SetProgress::Show(int64_t handled) {
  const double now = style_.clock();
  if (now - lastShown_ < (style_.terminal ? style_.barInterval : style_.plainInterval)) return;
  lastShown_ = now;
  // A count past the goal is held to it, or the bar's dots would get a negative length and the
  // time left would fall below zero.
  const double done = std::min(static_cast<double>(handled), goal_);
  const double share = goal_ > 0.0 ? done / goal_ : 1.0;
  const double elapsed = now - start_;
  // Takes the pace so far to go on: 25 of 100 handled in 30 s leaves 30 * 75 / 25 = 90 s, shown as
  // 0:01:30.
  const std::string left = done > 0.0 ? ClockText(elapsed * (goal_ - done) / done) : "?";
  const std::string percent = std::to_string(static_cast<int>(std::floor(share * 100.0))) + "%";
  if (style_.terminal) {
    const int filled = static_cast<int>(share * kBarWidth);
    // The carriage return writes over the old bar, and the escape at the end clears what a longer
    // one left behind.
    err_ << "\r" << Prefix() << " [" << std::string(static_cast<size_t>(filled), '#')
         << std::string(static_cast<size_t>(kBarWidth - filled), '.') << "] " << percent << "  "
         << WholeNumber(static_cast<double>(handled)) << "/" << WholeNumber(goal_) << " individuals  elapsed "
         << ClockText(elapsed) << "  left " << left << "\x1b[K" << std::flush;
    barDrawn_ = true;
  } else {
    err_ << "varokin run: " << Prefix() << ": " << handled << " of " << WholeNumber(goal_) << " individuals handled ("
         << percent << "), elapsed " << ClockText(elapsed) << ", about " << left << " left" << std::endl;
  }
}

void SetProgress::RunFinished(const RunTotals&) { Close(); }

void SetProgress::Close() {
  if (!barDrawn_) return;
  err_ << "\n" << std::flush;
  barDrawn_ = false;
}

void SetProgress::Notice(const std::string& text) {
  Close();
  err_ << "varokin run: " << Prefix() << ": " << text << std::endl;
}

void SetProgress::EventLimitReached() {
  Notice("more than 1000000000 events of one kind in one cycle ended the dynamics early");
}

void SetProgress::SpeciesLimitReached() {
  Notice("the number of new species exceeded its maximum (5000) and ended the dynamics early");
}

}  // namespace varokin
