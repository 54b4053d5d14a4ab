/*
 * Reads a run's tables, gathers them into one JSON object and writes the page made from it into
 * the run's folder. WriteReport leads: ReadRunTables, then ReportData, which joins the views
 * across sets with those of each set, then ReportPage. The page's text is complete before its file
 * is touched, so a problem in the tables leaves an earlier report as it was.
 */
#include "report/write_report.h"

#include <string>

#include "io/durable_file.h"
#include "io/folder_entry.h"
#include "report/memory_reserve.h"
#include "report/plot_descriptions.h"
#include "report/report_page.h"
#include "report/set_views.h"
#include "report/sweep_views.h"

namespace varokin {

// Each field must match a key of the summary rows. A parameter that is the same in every set gets
// no column, as only sweep.varying is listed.
nlohmann::json SummaryColumns(const SweepViews& sweep) {
  nlohmann::json columns = {{{"field", "set"}, {"title", "set"}},
                            {{"field", "replicate"}, {"title", "replicate"}},
                            {{"field", "label"}, {"title", "label"}, {"text", true}}};
  for (const SweepParameter& p : sweep.varying)
    columns.push_back({{"field", p.column}, {"title", AxisTitle(p.column, p.unit)}});
  const nlohmann::json outcomes = {
      {{"field", "grid_species"}, {"title", "species on the whole grid after the dynamics"}},
      {{"field", "grid_alpha"}, {"title", "Fisher's alpha, whole grid after the dynamics"}},
      {{"field", "grid_theta"}, {"title", "θ estimate, whole grid after the dynamics"}},
      {{"field", "sample_species"}, {"title", "species in the total sample after the dynamics"}},
      {{"field", "sar_z"}, {"title", "species–area z, largest sample"}},
      {{"field", "richness_verdict"}, {"title", "richness of the whole grid at the end"}, {"text", true}}};
  for (const nlohmann::json& column : outcomes) columns.push_back(column);
  return columns;
}

nlohmann::json ReportData(const RunTables& tables, const std::string& source, const ReportMaking& making) {
  const SweepViews sweep = BuildSweepViews(tables);
  nlohmann::json data = {
      {"source", source},
      {"program_version", VAROKIN_VERSION},
      {"made", {{"command", making.command}, {"started", making.started}, {"finished", making.finished}}},
      {"provenance", tables.provenance},
      {"replicates", sweep.replicatesPerSet},
      {"summary", CompactRows(sweep.summary)},
      {"summary_columns", SummaryColumns(sweep)},
      {"overview", OverviewSpec(sweep.varying, sweep.replicatesPerSet)},
      {"overview_points", CompactRows(sweep.points)},
      {"overview_means", CompactRows(sweep.means)}};
  data["set_plots"] = SetPlotSpecs(sweep.replicatesPerSet);
  data["parameter_columns"] = SetParameterColumns();
  // nlohmann::json keeps an object's members in a std::map, so the reference sets stays valid when
  // "set_views" is added below.
  nlohmann::json& sets = data["sets"] = nlohmann::json::array();
  nlohmann::json& views = data["set_views"] = nlohmann::json::object();
  for (const auto& [set, rows] : tables.sets) {
    // The label comes from the set's first row, so every set in the map must have at least one.
    sets.push_back({{"set", set}, {"label", rows.front()["label"]}});
    // Object keys are text and sort as text, "10" before "2"; the array sets keeps the order of
    // tables.sets.
    views[std::to_string(set)] = SetViews(tables, set);
    StopIfMemoryRanShort();
  }
  return data;
}

std::filesystem::path WriteReport(const std::filesystem::path& runDir, const ReportMaking& making) {
  // The lambda limits the life of the tables and the JSON: both are freed before the file is
  // written, and only the page's text remains.
  const std::string page = [&] {
    const RunTables tables = ReadRunTables(runDir / "tables");
    return ReportPage(ReportData(tables, runDir.string(), making));
  }();
  StopIfMemoryRanShort();
  std::filesystem::path file = runDir / kReportName;
  // Both names are checked before anything is written, so a link at either one stops the report
  // with the folder unchanged.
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
