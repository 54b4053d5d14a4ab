// The start of every set's construction: the console report of the pool,
// the per-set arrays and the species-table heading of the sample file.
#pragma once

#include "control/run_state.h"

namespace varokin {

void ReportPool(RunState& state);
void AllocateSetArrays(RunState& state);
void ReleaseSetArrays(RunState& state);
void WriteSampleSpeciesHeading(RunState& state);

}  // namespace varokin
