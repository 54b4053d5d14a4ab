// The result files of a set, opened under the names built from their stems
// and the ending, each with its headings: the console program opens them
// between its opening questions, a scripted run all at once.
#pragma once

#include <string>

#include "base/run_settings.h"
#include "io/console.h"
#include "results/result_files.h"

namespace varokin {

// A result file opened under the name built from its stem and the ending; a
// file that cannot be opened ends the program with a message naming it.
void OpenResultFile(Console& console, const std::string& ending, ResultFile& file, const char* stem);

// The result files the opening questions open, each with its headings: the
// Distribution file; the Grid file (when the grid is printed); the Cells,
// Analysis and Sample files.
void OpenDistributionResultFile(Console& console, const RunSettings& settings, ResultFiles& files);
void OpenGridResultFile(Console& console, const RunSettings& settings, ResultFiles& files);
void OpenSetResultFiles(Console& console, const RunSettings& settings, ResultFiles& files);

}  // namespace varokin
