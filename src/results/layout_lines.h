// The lines that describe a set's sample units, written right after their
// layout: the cleared-cell and coordinate lines of the Succession file, the
// design heading and value lines of the Cells file and the area lines of the
// Analysis file.
#pragma once

#include "base/run_settings.h"
#include "base/sample_layout.h"
#include "results/result_files.h"

namespace varokin {

void WriteLayoutLines(ResultFiles& files, const RunSettings& settings, const SampleLayout& layout);

}  // namespace varokin
