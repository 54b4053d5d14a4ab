// Statistics stages not built yet: each does nothing.
#include "sampling/scaling_analysis.h"
#include "sampling/statistics_stage.h"

namespace varokin {

void StatisticsStage(RunState&) {}
void ScalingAnalysis(RunState&) {}

}  // namespace varokin
