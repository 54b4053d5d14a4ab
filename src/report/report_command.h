// `varokin report DIR` and `run --report`: the report of a run's tables
// written, with the problem in one line and the exit status it earns.
#pragma once

#include <ostream>
#include <string>

#include "report/report_making.h"

namespace varokin {

// The run folder of dir: dir itself, or, for the tables folder of a run
// (named "tables", holding datapackage.json), the folder that holds it.
std::string RunFolderOf(const std::string& dir);

// Writes DIR/report.html from DIR/tables and names it on out (DIR may also
// be the tables folder itself). 0; 2 for a missing or malformed tables
// folder or a build without the page's files (one line on err naming the
// file, row and column) or a symbolic link where the page goes; 1 when the
// page cannot be written or does not fit into memory (one line, "not enough
// memory to make the report of DIR").
int ReportCommand(const std::string& dir, const ReportMaking& making, std::ostream& out, std::ostream& err);

// `run --report`: after a run that ran sets (status 0, or 1 for a run that
// stopped part-way, whose tables hold the complete sets), writes the report
// of outDir. The run's status, or 1 when a finished run's report fails.
int ReportAfterRun(const std::string& outDir, int runStatus, const ReportMaking& making, std::ostream& out,
                   std::ostream& err);

}  // namespace varokin
