// Reading a run's tables back for the report: typed cells grouped by set,
// and one message naming file, row and column for each way a table can be
// broken.
#include "report/table_reading.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>

#include "support/temporary_directory.h"

namespace varokin {
namespace {

using nlohmann::json;

// Writes small community.csv files into a temporary directory and reads them back with ReadTable.
// One test compares the typed JSON rows of a sound table, grouped by set; the other feeds in one
// broken table after another and compares the whole message of the TablesError each must raise.
// Both build their rows under this shared header, so a sound row has 14 fields.
const std::string kCommunityHeader =
    "set,replicate,community,species_richness,individuals,biomass,sd_log2_abundance,rank_abundance_slope,"
    "rank_abundance_intercept,diversity,evenness,fisher_alpha,theta_2n_spec_rate,sampled_area_cells\n";

TEST(TableReading, CellsBecomeTypedValuesGroupedBySet) {
  const testing::TemporaryDirectory tables("varokin-report");
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before ReadTable opens it. Set 2 stands both before and after set 1, one row ends in CRLF
  // and one quoted name holds a comma, so grouping, line ends and quoting are all exercised.
  std::ofstream(tables / "community.csv")
      << kCommunityHeader << "2,1,\"total_sample\",15,90,481.3,1.27,-0.17,-1.49,2.47,0.91,5.14,6.5,10\r\n"
      << "1,1,\"placed, whole grid\",20,3257,17508.8,0.88,-0.0795,-2.3,2.8,0.94,2.84,6.5,\n"
      << "2,3,\"placed\",20,3257,17508.8,0.88,-0.0795,-2.3,2.8,0.94,nan,6.5,\n";
  const RowsBySet rows = ReadTable(tables.Path(), Table::community,
                                   {"community", "species_richness", "fisher_alpha", "sampled_area_cells"});
  ASSERT_EQ(rows.size(), 2u);
  // The replicate comes back although the call does not ask for it, while the set appears only as
  // the key.
  EXPECT_EQ(rows.at(1), json::parse(R"([{"replicate": 1, "community": "placed, whole grid",
      "species_richness": 20, "fisher_alpha": 2.84, "sampled_area_cells": null}])"));
  // In file order within a set; a value JSON cannot hold (NaN) is left empty.
  EXPECT_EQ(rows.at(2), json::parse(R"([
      {"replicate": 1, "community": "total_sample", "species_richness": 15, "fisher_alpha": 5.14,
       "sampled_area_cells": 10},
      {"replicate": 3, "community": "placed", "species_richness": 20, "fisher_alpha": null,
       "sampled_area_cells": null}])"));
  // The JSON library counts 15 and 15.0 as equal, so the comparison above would not notice an
  // integer column read as floating point.
  EXPECT_TRUE(rows.at(2)[0]["species_richness"].is_number_integer());
}

TEST(TableReading, ABrokenTableIsNamedByFileRowAndColumn) {
  // Serves as row 1 where row 2 is the broken one: rows are counted from 1 after the header. Its
  // empty sampled_area_cells must pass for the error to be reported at row 2.
  const std::string good = "1,1,\"placed\",20,3257,17508.8,0.88,-0.0795,-2.3,2.8,0.94,2.84,6.5,\n";
  struct Case {
    std::string what;
    std::optional<std::string> text;  // none: no file
    std::string message;              // after the file's path
  };
  // The word heavy stands in biomass, which the call below does not request: cells of unrequested
  // columns are checked too.
  for (const Case& c : {
           Case{"no file", std::nullopt, ": cannot be read (no such file, or no permission)"},
           Case{"no header", "", ": empty (no header row)"},
           Case{"a column of another table", "set,replicate,weight\n", " header: unknown column 'weight'"},
           Case{"a missing column", "set,replicate,community\n", " header: missing column species_richness"},
           Case{"a short row", kCommunityHeader + good + "1,1,\"total_sample\",15\n",
                " row 2: 4 fields where the header has 14"},
           Case{"text for a number", kCommunityHeader + good + "1,1,\"total_sample\",15,90,heavy,1,1,1,1,1,1,1,1\n",
                " row 2, column biomass: 'heavy' is not a number"},
           Case{"a fraction for an integer", kCommunityHeader + "1,1,\"placed\",20.5,1,1,1,1,1,1,1,1,1,\n",
                " row 1, column species_richness: '20.5' is not an integer"},
           Case{"no set number", kCommunityHeader + ",1,\"placed\",20,1,1,1,1,1,1,1,1,1,\n",
                " row 1, column set: empty cell, where a value is needed"},
           Case{"no replicate", kCommunityHeader + good + "1,,\"placed\",20,1,1,1,1,1,1,1,1,1,\n",
                " row 2, column replicate: empty cell, where a value is needed"},
           Case{"no community named", kCommunityHeader + "1,1,,20,1,1,1,1,1,1,1,1,1,\n",
                " row 1, column community: empty cell, where a value is needed"},
           Case{"an unclosed quote", kCommunityHeader + good + "1,1,\"total_sample,15,90\n",
                " row 2: not well-formed CSV (error parsing data while strict checking enabled)"},
       }) {
    // A new directory for each case, so that the case without a file cannot find the table of
    // another case.
    const testing::TemporaryDirectory tables("varokin-report");
    if (c.text) std::ofstream(tables / "community.csv") << *c.text;
    try {
      // The last argument lists the columns that may not be empty; set and replicate are refused
      // when empty without being listed.
      ReadTable(tables.Path(), Table::community, {"community", "species_richness"}, {"community"});
      // Reached only if ReadTable did not throw; the failure is recorded and the remaining cases
      // still run.
      ADD_FAILURE() << c.what << ": no error";
    } catch (const TablesError& error) {
      EXPECT_EQ(error.Message(), (tables / "community.csv").string() + c.message) << c.what;
    }
  }
}

}  // namespace
}  // namespace varokin
