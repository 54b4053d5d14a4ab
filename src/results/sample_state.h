// The sample-state block: each species' count in every sample unit, then
// the S, N and Alpha rows of the sample units.
#pragma once

#include "io/text_file.h"
#include "sampling/sample_state.h"

namespace varokin {

// withSpeciesRows false: only the S, N and Alpha rows.
void WriteSampleStateBlock(ResultFile& file, const SampleState& state, bool withSpeciesRows);

}  // namespace varokin
