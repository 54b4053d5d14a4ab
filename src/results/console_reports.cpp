/*
 * Turns the figures reported by a run of the dynamics into lines of text and leaves the printing
 * to the caller. The functions keep no state and compute little: the runtime is split into hours,
 * minutes and seconds, and births and deaths are added up. Fixed field widths keep successive
 * progress lines aligned.
 */
#include "results/console_reports.h"

#include "io/field_format.h"

namespace varokin {

namespace {

// The exact kind leaves the switch and gets the plain wording after it, which also covers a value
// outside the enumeration.
const char* EstimateLabel(EquilibriumEstimates::Kind kind) {
  switch (kind) {
    case EquilibriumEstimates::Kind::expected:
      return "Expected number of species at equlibrium: ";
    case EquilibriumEstimates::Kind::maximum:
      return "Maximum number of species at equilibrium: ";
    case EquilibriumEstimates::Kind::exact:
      break;
  }
  return "Number of species at equilibrium: ";
}

}  // namespace

// Gives three lines, or four with speciation, when the mean number of new species comes second.
std::vector<std::string> EstimateLines(const EquilibriumEstimates& e) {
  std::vector<std::string> lines;
  lines.push_back("Total abundance: " + I(e.totalAbundance, 9) +
                  ", Individuals to be handled: " + I(e.individualsToHandle, 9));
  if (e.withSpeciation) lines.push_back("Mean number of new species per cycle: " + F(e.newSpeciesPerCycle, 7, 3));
  lines.push_back(EstimateLabel(e.kind) + I(e.speciesAtEquilibrium, 6));
  const int64_t t = e.runtimeSeconds;
  const int64_t h = t / 3600;
  // Minutes and seconds are what the larger units leave over: t = 3725 gives h = 1, m = 62 - 60 =
  // 2 and s = 3725 - 120 - 3600 = 5.
  const int64_t m = t / 60 - 60 * h;
  const int64_t s = t - 60 * m - 3600 * h;
  lines.push_back("Estimated runtime of program assuming equilibrium conditions: " + I(h, 4) + "hh" + I(m, 3) + "min" +
                  I(s, 3) + "sec");
  return lines;
}

std::string ProgressLine(const CycleReport& r) {
  return "Cycle: " + I(r.cycle, 7) + ", Individuals handled: " + I(r.individualsHandled, 9);
}

// Births and deaths share one figure, so 40 births and 38 deaths print as 78.
std::string StudyProgressLine(const CycleReport& r) {
  return "Cycle:" + I(r.cycle, 7) + ", Ind.: " + I(r.individualsHandled, 8) +
         ", Births/Deaths: " + I(r.events.births + r.events.deaths, 7) +
         ", Immigr/Emigr: " + I(r.events.immigrations, 7);
}

// The labels are padded to 37 characters so that the numbers stand in one column. The empty last
// element closes the block with a blank line.
std::vector<std::string> FinalReportLines(const RunTotals& totals) {
  return {"Number of births:                    " + I(totals.births, 9),
          "Number of deaths:                    " + I(totals.deaths, 9),
          "Number of emigrations:               " + I(totals.emigrations, 9),
          "Number of births after emigrations:  " + I(totals.birthsAfterEmigrations, 9),
          "Number of immigrations:              " + I(totals.immigrations, 9),
          "Number of deaths after immigrations: " + I(totals.deathsAfterImmigrations, 9),
          ""};
}

// One message in three parts, to be printed in this order.
std::vector<std::string> EventLimitLines() {
  return {"Number of trials exceeded maximum.", "Probably grid ill constructed having too many zero cells.",
          "Results might be unreliable, Return to main program."};
}

std::string SpeciesLimitLine() { return "Number of new species exceeds maximum"; }

std::string CountLimitLine() { return "Number of individuals too large to simulate"; }

}  // namespace varokin
