#include "report/write_report.h"

#include <string>

#include "io/durable_file.h"
#include "io/folder_entry.h"
#include "report/plot_descriptions.h"
#include "report/report_page.h"
#include "report/set_views.h"
#include "report/sweep_views.h"

namespace varokin {

nlohmann::json ReportData(const RunTables& tables, const std::string& source) {
  const SweepViews sweep = BuildSweepViews(tables);
  nlohmann::json data = {
      {"source", source}, {"summary", CompactRows(sweep.summary)}, {"replicates", sweep.replicatesPerSet}};
  nlohmann::json& varying = data["varying"] = nlohmann::json::array();
  nlohmann::json& sweeps = data["sweep_plots"] = nlohmann::json::array();
  for (size_t i = 0; i < sweep.varying.size(); ++i) {
    varying.push_back({{"column", sweep.varying[i].column}, {"unit", sweep.varying[i].unit}});
    sweeps.push_back(SweepPlotSpec(sweep.varying[i], i, sweep.replicatesPerSet));
  }
  data["set_plots"] = SetPlotSpecs(sweep.replicatesPerSet);
  data["parameter_columns"] = SetParameterColumns();
  nlohmann::json& sets = data["sets"] = nlohmann::json::array();
  nlohmann::json& views = data["set_views"] = nlohmann::json::object();
  for (const auto& [set, rows] : tables.sets) {
    sets.push_back({{"set", set}, {"label", rows.front()["label"]}});
    views[std::to_string(set)] = SetViews(tables, set);
  }
  return data;
}

std::filesystem::path WriteReport(const std::filesystem::path& runDir) {
  const RunTables tables = ReadRunTables(runDir / "tables");
  const std::string page = ReportPage(ReportData(tables, runDir.string()));
  const std::filesystem::path file = runDir / kReportName;
  for (const std::string& name : {std::string(kReportName), TemporaryFileName(kReportName)}) {
    if (EntryBelow(runDir, name) == EntryKind::link)
      throw FileProblem((runDir / name).string() +
                        " is a symbolic link, and the report writes nothing through a link; remove it");
  }
  if (const int failure = ReplaceFileDurably(file, page); failure != 0)
    throw Failure("cannot write " + file.string() + ": " + ErrorText(failure));
  return file;
}

}  // namespace varokin
