// `varokin report DIR`: reads DIR/tables and writes DIR/report.html.
#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "report/report_making.h"
#include "report/run_tables.h"
#include "report/sweep_views.h"

namespace varokin {

// The report's file name in the run's folder.
inline constexpr const char* kReportName = "report.html";

// The report's data: where the results come from and how the page was made,
// the summary of all sets with its columns, the overview's parts and
// datasets, the set plots and every set's datasets, keyed by set number.
nlohmann::json ReportData(const RunTables& tables, const std::string& source, const ReportMaking& making);

// The summary table's columns, {field, title} each: the set, its replicate
// and label, the parameters that vary, then what the set came to.
nlohmann::json SummaryColumns(const SweepViews& sweep);

// Writes DIR/report.html (through a temporary file renamed into place, so
// that a failed write leaves no half page) and returns its path. Throws
// TablesError for a missing or malformed tables folder, PageError when the
// build lacks the page's files, a FileProblem naming a symbolic link where
// the page or its temporary file goes (never written through), and a
// Failure naming the page when it cannot be written.
std::filesystem::path WriteReport(const std::filesystem::path& runDir, const ReportMaking& making);

}  // namespace varokin
