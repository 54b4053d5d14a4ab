// The tables against their descriptor: every file has the columns
// datapackage.json lists, in its order, and every field reads as the type
// given there; a label reads back; a set that stops leaves no row; a table
// that cannot be written is named.
#include <gtest/gtest.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "params/csv_records.h"
#include "results/csv_table.h"
#include "results/data_package.h"
#include "results/habitat_blocks.h"
#include "results/table_recorder.h"
#include "support/parameter_script.h"
#include "support/table_run.h"
#include "support/temporary_directory.h"

namespace varokin::testing {
namespace {

bool ReadsAs(const std::string& type, const std::string& field) {
  if (field.empty()) return true;  // a missing value
  const char* end = field.data() + field.size();
  if (type == "integer") {
    int64_t value = 0;
    const auto result = std::from_chars(field.data(), end, value);
    return result.ec == std::errc() && result.ptr == end;
  }
  if (type == "number") {
    if (field == "NaN" || field == "INF" || field == "-INF") return true;
    double value = 0;
    const auto result = std::from_chars(field.data(), end, value);
    return result.ec == std::errc() && result.ptr == end && std::isfinite(value);
  }
  if (type == "boolean") return field == "true" || field == "false";
  return type == "string";
}

TEST(TableSchema, EveryColumnOfEveryTableAsDescribed) {
  const ParameterSet succession = With(BaseSet(), {{"Succ", "succ"}, {"IndFac", "2.0"}, {"Method", "lin"}});
  const ParameterSet fractal = With(BaseSet(), {{"AreaHet", "2.0"}, {"FracM", "super"}, {"Scale1", "2.0"}});
  const std::string second = BatchFile(fractal);
  const TableRun run = RunBatchWithTables("s\nX\nyes\nyes\ng\nyes\nbatch.txt\n",
                                          BatchFile(succession) + second.substr(second.find('\n') + 1), 3);
  const nlohmann::json package = nlohmann::json::parse(run.tables.at("datapackage.json"));
  EXPECT_EQ(package.at("profile"), "tabular-data-package");
  ASSERT_EQ(package.at("resources").size(), AllTables().size());
  for (const nlohmann::json& resource : package.at("resources")) {
    const std::string path = resource.at("path");
    SCOPED_TRACE(path);
    ASSERT_TRUE(run.tables.contains(path));
    const CsvText text = ReadCsvRecords(run.tables.at(path));
    ASSERT_FALSE(text.error);
    const nlohmann::json& fields = resource.at("schema").at("fields");
    ASSERT_EQ(text.records.front().fields.size(), fields.size());
    for (size_t c = 0; c < fields.size(); ++c) {
      EXPECT_EQ(text.records.front().fields[c], fields[c].at("name").get<std::string>());
      EXPECT_FALSE(fields[c].at("description").get<std::string>().empty());
    }
    EXPECT_EQ(fields[0].at("name"), "set");
    EXPECT_EQ(fields[1].at("name"), "replicate");
    for (size_t r = 1; r < text.records.size(); ++r) {
      ASSERT_EQ(text.records[r].fields.size(), fields.size()) << "row " << r;
      for (size_t c = 0; c < fields.size(); ++c) {
        EXPECT_TRUE(ReadsAs(fields[c].at("type"), text.records[r].fields[c]))
            << "row " << r << ", column " << fields[c].at("name") << ": '" << text.records[r].fields[c] << "'";
      }
    }
  }
  // Both sets wrote the tables their settings call for.
  for (const char* table : {"sets.csv", "species.csv", "unit_counts.csv", "time_series.csv", "scaling.csv",
                            "habitat.csv", "diagonals.csv", "area_fits.csv"}) {
    EXPECT_GT(ReadCsvRecords(run.tables.at(table)).records.size(), 1u) << table;
  }
}

TEST(TableRecorder, LabelWithCommaQuoteAndLineEndReadsBack) {
  const std::string label = "site A, \"wet\"\nplot 3";
  std::map<std::string, std::string> texts;
  TableRecorder tables(texts, EngineKind::reference);
  RunSettings settings;
  settings.Areal = 4;
  tables.SetIdentified(SetIdentity{5, 1, label, 123}, settings);
  tables.SetStarted(settings);
  tables.SetFinished(SetOutcome{});
  const CsvText read = ReadCsvRecords(texts.at("sets.csv"));
  ASSERT_FALSE(read.error);
  ASSERT_EQ(read.records.size(), 2u);
  const std::vector<std::string>& row = read.records[1].fields;
  EXPECT_EQ(row[0], "5");
  EXPECT_EQ(row[2], label);
  EXPECT_EQ(row[3], "123");
  EXPECT_EQ(row[4], "reference");
}

// A set that stops part-way leaves no row behind: its rows are cut away and
// the finished sets stay whole.
TEST(TableRecorder, CutToCompleteSets) {
  const TemporaryDirectory directory("varokin-cut");
  RunSettings settings;
  settings.maxSa = 2;
  SampleLayout layout;
  layout.Allocate(2, 1, 2);
  {
    TableRecorder tables(directory.Path(), EngineKind::fast);
    for (int32_t set : {1, 2}) {
      tables.SetIdentified(SetIdentity{set, 1, "", 0}, settings);
      tables.SetStarted(settings);
      tables.SampleUnitsLaidOut(settings, layout);
      if (set == 1) {
        tables.SetFinished(SetOutcome{});
        tables.MarkSetsComplete();
      }
    }
    tables.CutToCompleteSets();
  }
  auto read = [&](const char* name) {
    std::ifstream in(directory / name, std::ios::binary);
    return ReadCsvRecords(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
  };
  EXPECT_EQ(read("sets.csv").records.size(), 2u);
  const CsvText units = read("sample_units.csv");
  ASSERT_EQ(units.records.size(), 3u);
  EXPECT_EQ(units.records[2].fields[0], "1");
  EXPECT_EQ(read("species.csv").records.size(), 1u);
}

TEST(TableRecorder, FailedWriteNamesTheTable) {
  const TemporaryDirectory directory("varokin-full");
  std::filesystem::create_symlink("/dev/full", directory / "sets.csv");
  try {
    TableRecorder tables(directory.Path(), EngineKind::fast);
    tables.SetStarted(RunSettings{});
    tables.SetFinished(SetOutcome{});
    FAIL() << "no write failure";
  } catch (const TableWriteFailure& failure) {
    EXPECT_EQ(failure.file, (directory / "sets.csv").string());
    EXPECT_EQ(failure.error, ENOSPC);
  }
}

TEST(HabitatBlocks, SideAndMeans) {
  const struct {
    int32_t areal;
    bool whole;
    int32_t side;
    int32_t blocks;
  } cases[] = {{5, false, 1, 5},     {257, false, 1, 257},  {258, false, 2, 129},
               {513, false, 2, 257}, {1025, false, 4, 257}, {1025, true, 1, 1025}};
  for (const auto& c : cases) {
    EXPECT_EQ(HabitatBlockSide(c.areal, c.whole), c.side) << c.areal;
    EXPECT_EQ(HabitatBlocks(c.areal, c.side), c.blocks) << c.areal;
    EXPECT_LE(HabitatBlocks(c.areal, c.side), c.whole ? c.areal : kWholeHabitatSide);
  }
  HabitatGrid habitat;
  habitat.Allocate(5);
  for (int32_t x = 1; x <= 5; ++x) {
    for (int32_t y = 1; y <= 5; ++y) habitat.at(x, y) = static_cast<float>(10 * x + y);
  }
  EXPECT_DOUBLE_EQ(HabitatBlockMean(habitat, 2, 1, 1), (11.0 + 12.0 + 21.0 + 22.0) / 4.0);
  EXPECT_DOUBLE_EQ(HabitatBlockMean(habitat, 2, 3, 2), (53.0 + 54.0) / 2.0);  // a partial block at the edge
  EXPECT_DOUBLE_EQ(HabitatBlockMean(habitat, 2, 3, 3), 55.0);
}

}  // namespace
}  // namespace varokin::testing
