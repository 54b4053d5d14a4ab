// The four-line parameter header block that opens every set's results in
// each result file.
#pragma once

#include "base/run_settings.h"
#include "io/text_file.h"

namespace varokin {

void WriteParameterHeader(ResultFile& file, const RunSettings& settings);

}  // namespace varokin
