// The console lines of a run of the dynamics: the estimates before the
// first cycle, the progress lines, the final totals and the messages of the
// three limits that end a run early.
#pragma once

#include <string>
#include <vector>

#include "dynamics/dynamics_observer.h"

namespace varokin {

std::vector<std::string> EstimateLines(const EquilibriumEstimates& estimates);
// The progress line of a plain run.
std::string ProgressLine(const CycleReport& report);
// The progress line of a mainland or succession run, in the Succession file
// and on the console.
std::string StudyProgressLine(const CycleReport& report);
std::vector<std::string> FinalReportLines(const RunTotals& totals);
std::vector<std::string> EventLimitLines();
std::string SpeciesLimitLine();
std::string CountLimitLine();

}  // namespace varokin
