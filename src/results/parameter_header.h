// The four-line parameter header block that opens every set's results in
// each result file.
#pragma once

#include <cstdint>
#include <optional>

#include "base/run_settings.h"
#include "io/text_file.h"

namespace varokin {

// With a replicate (a run with several replicates of each set), the first
// two lines end with one more column, "Replic" and the replicate's number.
void WriteParameterHeader(ResultFile& file, const RunSettings& settings,
                          std::optional<int32_t> replicate = std::nullopt);

}  // namespace varokin
