// `varokin report DIR` and `run --report` on small runs: the page is one
// self-contained file whose data matches the run's tables, a run that stops
// part-way is reported from its complete sets, and a missing tables folder
// is a usage problem.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "support/program_run.h"
#include "support/table_rows.h"

namespace varokin {
namespace {

using nlohmann::json;
using testing::CommandRun;
using testing::Lines;
using testing::RunCommandWith;

// The example's first set, and a second one that differs in Areal and Species.
std::string TwoSets(const std::string& secondAreal, const std::string& secondMaxD = "5") {
  std::ifstream file(std::string(VAROKIN_TEST_DATA) + "/../../examples/params.csv", std::ios::binary);
  std::string header, first;
  std::getline(file, header);
  std::getline(file, first);
  std::string second = first;
  second.replace(second.find(",16,10,10,"), 10, "," + secondAreal + ",10,10,");
  second.replace(second.find(",lin,20,5,"), 10, ",lin,25," + secondMaxD + ",");
  second.replace(0, second.find(','), "second");
  return header + "\n" + first + "\n" + second + "\n";
}

// A dataset of the page ({fields, rows}) as row objects.
json RowObjects(const json& dataset) {
  json rows = json::array();
  for (const json& values : dataset["rows"]) {
    json row = json::object();
    for (size_t k = 0; k < dataset["fields"].size(); ++k) row[dataset["fields"][k].get<std::string>()] = values[k];
    rows.push_back(std::move(row));
  }
  return rows;
}

// The page with the contents of its script elements taken out.
std::string WithoutScripts(const std::string& page) {
  std::string markup;
  size_t at = 0;
  for (size_t open; (open = page.find("<script", at)) != std::string::npos;) {
    const size_t body = page.find('>', open) + 1;
    markup += page.substr(at, body - at);
    at = page.find("</script>", body);
  }
  return markup + page.substr(at);
}

json PageData(const std::string& page) {
  const std::string open = "<script type=\"application/json\" id=\"report-data\">";
  const size_t start = page.find(open) + open.size();
  return json::parse(page.substr(start, page.find("</script>", start) - start));
}

// A build configured without web/node_modules carries no plotting
// libraries (the build says so in VAROKIN_PLOT_LIBRARIES_FOUND), and
// `varokin report` then says so instead of writing a page.
constexpr bool kPlotLibrariesBuiltIn = VAROKIN_PLOT_LIBRARIES_FOUND;
constexpr const char* kNoPlotLibraries =
    "this build carries no plotting libraries (bash scripts/setup.sh report, then configure again)";

TEST(ReportCommand, ThePageHoldsEverySetsDataAndReachesNothingOutside) {
  if (!kPlotLibrariesBuiltIn) GTEST_SKIP() << kNoPlotLibraries;
  const CommandRun run =
      RunCommandWith({"run", "p.csv", "--out", "out", "--seed", "4", "--report"}, {{"p.csv", TwoSets("12")}});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Lines(run.out).back(), "out/report.html");
  const std::string& page = run.files.at("out/report.html");
  // Self-contained: the page's markup outside its script elements loads
  // nothing from a source or link.
  const std::string markup = WithoutScripts(page);
  // Three plotting libraries, the data and the page's script, all inline.
  size_t scripts = 0;
  for (size_t at = 0; (at = markup.find("<script", at)) != std::string::npos; ++at) ++scripts;
  EXPECT_EQ(scripts, 5u);
  for (const std::string outside : {"src=", "<link", "<img", "<iframe", "@import", "url("})
    EXPECT_EQ(markup.find(outside), std::string::npos) << outside;
  // Its one link leads to a place in the page: the model guide, which the
  // parameters of a set name right below their heading.
  size_t links = 0;
  for (size_t at = 0; (at = markup.find("href=", at)) != std::string::npos; ++at, ++links)
    EXPECT_EQ(markup.substr(at, 19), "href=\"#model-guide\"");
  EXPECT_EQ(links, 1u);
  const size_t heading = markup.find("<h3>Parameters of the set</h3>");
  ASSERT_NE(heading, std::string::npos);
  const size_t link = markup.find("<a href=\"#model-guide\">the model guide, docs/model.md</a>");
  EXPECT_GT(link, heading);
  EXPECT_LT(link, markup.find("<table id=\"parameter-table\">"));
  // The guide is docs/model.md as written, its markup characters escaped.
  std::ifstream guideFile(std::string(VAROKIN_TEST_DATA) + "/../../docs/model.md", std::ios::binary);
  std::string guide((std::istreambuf_iterator<char>(guideFile)), std::istreambuf_iterator<char>());
  ASSERT_FALSE(guide.empty());
  for (const auto& [from, to] :
       std::vector<std::pair<std::string, std::string>>{{"&", "&amp;"}, {"<", "&lt;"}, {">", "&gt;"}}) {
    for (size_t at = 0; (at = guide.find(from, at)) != std::string::npos; at += to.size()) guide.replace(at, 1, to);
  }
  const std::string target = "<section id=\"model-guide\"><h2>The model guide (docs/model.md)</h2>\n<pre>";
  const size_t section = markup.find(target);
  ASSERT_NE(section, std::string::npos);
  EXPECT_EQ(markup.substr(section + target.size(), guide.size() + 6), guide + "</pre>");
  EXPECT_NE(markup.find("<select id=\"set-choice\">"), std::string::npos);
  const json data = PageData(page);
  EXPECT_EQ(data["sets"], json::parse(R"([{"set": 1, "label": "rmd-habitat"}, {"set": 2, "label": "second"}])"));
  // The parameters given differently, and no others, are the overview's
  // axes.
  std::vector<std::string> axes;
  for (const json& parameter : data["overview"]["parameters"]) axes.push_back(parameter["column"]);
  EXPECT_EQ(axes, (std::vector<std::string>{"areal_as_given_cells", "species"}));
  std::vector<std::string> plots;
  for (const json& plot : data["set_plots"]) plots.push_back(plot["id"]);
  EXPECT_EQ(plots, (std::vector<std::string>{"grid-series", "species-area", "rank-abundance", "weight-classes",
                                             "habitat-map", "unit-map", "dynamics", "events"}));

  // Each set's rank-abundance points: the species placed, those alive after
  // the dynamics and those sampled, in decreasing abundance.
  const auto species = testing::ReadTable(run.files.at("out/tables/species.csv"));
  const auto grid = testing::ReadTable(run.files.at("out/tables/grid_species.csv"));
  const auto sampled = testing::ReadTable(run.files.at("out/tables/species_samples.csv"));
  for (const int64_t set : {1, 2}) {
    size_t expected = 0;
    for (const auto& row : species.rows)
      expected += row.Integer("set") == set && row.Integer("species") > 0 && row.Double("placed_individuals") > 0;
    for (const auto& row : grid.rows) expected += row.Integer("set") == set;
    for (const auto& row : sampled.rows) expected += row.Integer("set") == set && row.Double("individuals_sampled") > 0;
    const json points = RowObjects(data["set_views"][std::to_string(set)]["rank_abundance"]);
    EXPECT_EQ(points.size(), expected) << "set " << set;
    for (size_t i = 1; i < points.size(); ++i) {
      if (points[i]["community"] == points[i - 1]["community"]) {
        EXPECT_LE(points[i]["individuals"].get<double>(), points[i - 1]["individuals"].get<double>());
      }
    }
  }

  // The page says how it was made; `varokin report` on the same folder
  // writes the same page otherwise.
  EXPECT_EQ(data["made"]["command"], "varokin run p.csv --out out --seed 4 --report");
  const CommandRun again = RunCommandWith({"report", "out"}, run.files);
  ASSERT_EQ(again.status, 0) << again.err;
  EXPECT_EQ(again.out, "out/report.html\n");
  json other = PageData(again.files.at("out/report.html"));
  EXPECT_EQ(other["made"]["command"], "varokin report out");
  other["made"] = data["made"];
  EXPECT_EQ(other, data);
  EXPECT_EQ(WithoutScripts(again.files.at("out/report.html")), markup);
  // And on its tables folder, into the run's folder.
  for (const char* tables : {"out/tables", "out/tables/"}) {
    const CommandRun fromTables = RunCommandWith({"report", tables}, run.files);
    ASSERT_EQ(fromTables.status, 0) << fromTables.err;
    EXPECT_EQ(fromTables.out, "out/report.html\n");
    json fromData = PageData(fromTables.files.at("out/report.html"));
    fromData["made"] = data["made"];
    EXPECT_EQ(fromData, data);
  }
}

// Every measure of the overview is the value of the community row its title
// names, set by set and replicate by replicate; the provenance is the
// tables'.
TEST(ReportCommand, TheOverviewPlotsTheCommunitiesItsTitlesName) {
  const CommandRun run = RunCommandWith(
      {"run", "p.csv", "--out", "out", "--seed", "4", "--replicates", "2", "--report"}, {{"p.csv", TwoSets("12")}});
  ASSERT_EQ(run.status, 0) << run.err;
  const json data = PageData(run.files.at("out/report.html"));
  const auto community = testing::ReadTable(run.files.at("out/tables/community.csv"));
  const json points = RowObjects(data["overview_points"]);
  const std::map<std::string, std::pair<std::string, std::string>> named = {
      {"whole grid after the dynamics", {"grid_after_dynamics", ""}},
      {"total sample after the dynamics", {"total_sample", ""}}};
  size_t checked = 0;
  for (const json& measure : data["overview"]["measures"]) {
    const std::string title = measure["title"];
    const std::string id = measure["id"];
    std::string row;
    for (const auto& [words, which] : named)
      if (title.find(words) != std::string::npos) row = which.first;
    if (id == "sar_z") {
      EXPECT_NE(title.find("largest sample after the dynamics"), std::string::npos);
      continue;
    }
    ASSERT_FALSE(row.empty()) << title << ": names no community and moment";
    const std::string column = id.ends_with("species") ? "species_richness"
                               : id.ends_with("alpha") ? "fisher_alpha"
                               : id.ends_with("theta") ? "theta_estimate"
                                                       : "shannon_diversity";
    EXPECT_NE(title.find(column == "species_richness" ? "Species"
                         : column == "fisher_alpha"   ? "Fisher's alpha"
                         : column == "theta_estimate" ? "θ estimate"
                                                      : "Shannon's H"),
              std::string::npos)
        << title;
    for (const auto& r : community.rows) {
      if (r.Text("community") != row) continue;
      for (const json& point : points) {
        if (point["measure"] != id || point["set"] != r.Integer("set") || point["replicate"] != r.Integer("replicate"))
          continue;
        EXPECT_EQ(point["value"].get<double>(), r.Double(column)) << id;
        ++checked;
      }
    }
  }
  EXPECT_EQ(checked, 2u * 2u * 6u);  // two sets, two replicates, six measures of the community table
  // The means are of the set's replicates.
  for (const json& mean : RowObjects(data["overview_means"])) EXPECT_EQ(mean["replicates"], 2) << mean;
  std::map<std::string, std::string> provenance;
  for (const json& field : data["provenance"]) provenance[field[0]] = field[1];
  EXPECT_EQ(provenance["seed"], "4");
  EXPECT_EQ(provenance["replicates"], "2");
  EXPECT_EQ(provenance["program"], "varokin");
}

TEST(ReportCommand, ARunThatStopsPartWayIsReportedFromItsCompleteSets) {
  if (!kPlotLibrariesBuiltIn) GTEST_SKIP() << kNoPlotLibraries;
  const CommandRun run =
      RunCommandWith({"run", "p.csv", "--out", "out", "--seed", "4", "--report"}, {{"p.csv", TwoSets("12", "1e30")}});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(Lines(run.out).back(), "out/report.html");
  EXPECT_EQ(PageData(run.files.at("out/report.html"))["sets"].size(), 1u);
}

// A build without the plotting libraries refuses --report before any set
// runs, rather than after running them all.
TEST(ReportCommand, ABuildWithoutTheLibrariesRefusesReportBeforeAnySet) {
  if (kPlotLibrariesBuiltIn) GTEST_SKIP() << "this build carries the plotting libraries";
  const CommandRun run =
      RunCommandWith({"run", "p.csv", "--out", "out", "--seed", "4", "--report"}, {{"p.csv", TwoSets("12")}});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err,
            "varokin run: --report: this varokin was built without the report's vega (run `bash scripts/setup.sh "
            "report`, then configure and build again), so no set was run\n");
  EXPECT_EQ(run.files.count("out/tables/sets.csv"), 0u);
}

TEST(ReportCommand, WithoutTablesThereIsNothingToReport) {
  struct Case {
    std::vector<std::string> arguments;
    std::string err;
  };
  for (const Case& c : {
           Case{{"report", "nothere"},
                "varokin report: nothere/tables: no tables folder (a run writes one unless "
                "--no-tables is given)\n"},
           Case{{"run", "p.csv", "--report", "--no-tables"},
                "varokin run: --report draws from the tables and cannot be combined with --no-tables\n"},
           Case{{"report"}, "varokin report: DIR is required (see varokin report --help)\n"},
       }) {
    const CommandRun run = RunCommandWith(c.arguments, {{"p.csv", TwoSets("12")}});
    EXPECT_EQ(run.status, 2) << c.arguments.front();
    EXPECT_EQ(run.err, c.err);
    EXPECT_EQ(run.files.count("out/report.html") + run.files.count("nothere/report.html"), 0u);
  }
}

}  // namespace
}  // namespace varokin
