// Dynamics stages not built yet: each does nothing.
#include "dynamics/run_dynamics.h"
#include "results/cells_file.h"
#include "results/sample_state.h"

namespace varokin {

void RunDynamics(RunState&) {}
void WriteCountsLine(RunState&) {}
void WriteCellsSpeciesDataLine(RunState&) {}
void WriteCellsSpeciesRow(RunState&, int32_t) {}
void WriteSampleState(RunState&, SampleStateMode) {}

}  // namespace varokin
