// The table recorder: each parameter in its column of the sets table with
// its own value, a label that reads back, a set that stops leaving no row,
// and a table that cannot be written named.
#include "results/table_recorder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <tuple>

#include "io/csv_records.h"
#include "support/distinct_settings.h"
#include "support/program_run.h"
#include "support/temporary_directory.h"

namespace varokin::testing {
namespace {

// Every parameter in its column: a column left out, moved or given another
// column's value changes the row. As given, the grid side, the sample sizes
// and minD differ from the values the set ran with.
TEST(TableRecorder, EveryParameterInItsColumn) {
  RunSettings asGiven = DistinctSettings();
  asGiven.Areal = 10;
  asGiven.maxSa = 40;
  asGiven.minSa = 20;
  asGiven.minD = 1.5f;
  RunSettings settings = DistinctSettings();
  settings.PrintInitial = YesNo::yes;
  settings.MaxIndividuals = 1028.5f;
  std::map<std::string, std::string> texts;
  TableRecorder tables(texts, EngineKind::fast);
  tables.SetIdentified(SetIdentity{3, 2, "plot", 7}, asGiven);
  tables.SetStarted(settings);
  tables.SetFinished(SetOutcome{});
  const std::vector<std::string> lines = Lines(texts.at("sets.csv"));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1], "3,2,\"plot\",7,\"fast\",\"" VAROKIN_VERSION
                      "\",\"g\",false,true,false,"
                      "10,11,3,40,4,20,2,5,6.25,\"dep\",17,8.5,1.5,2,242,-0.5,0.25,0.125,\"power\",\"logn\",9,3.5,1.25,"
                      "0.75,0.375,2.5,1.5,\"rnd\",\"super\",2.25,1.75,0.014,0.02,0.0001,\"simp\",0.2,\"fix\",\"p\","
                      "\"main\",0.5,1.125,23,\"logs\",1.0625,2.875,0.0625,"
                      "1028.5,,,,false,0,0,0,0,0,0,,,,,,,,,,,,,");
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

// A table that cannot be made is named with the system's reason; one
// whose name is a symbolic link is never written through it.
TEST(TableRecorder, FailedWriteNamesTheTable) {
  const TemporaryDirectory directory("varokin-full");
  std::filesystem::create_directories(directory / "sets.csv");
  std::filesystem::create_symlink("/dev/full", directory / "species.csv");
  for (const auto& [name, error, reason] :
       {std::tuple{"sets.csv", EISDIR, "Is a directory"},
        std::tuple{"species.csv", ELOOP, "it is a symbolic link, which is not followed"}}) {
    try {
      TableRecorder tables(directory.Path(), EngineKind::fast);
      FAIL() << "no write failure";
    } catch (const TableWriteFailure& failure) {
      EXPECT_EQ(failure.file, (directory / name).string());
      EXPECT_EQ(failure.error, error);
      EXPECT_EQ(failure.Message(), "cannot write to table file " + (directory / name).string() + ": " + reason);
    }
    std::filesystem::remove(directory / "sets.csv");
  }
}

}  // namespace
}  // namespace varokin::testing
