// What a scripted run writes into its result folder: the names it may
// write (and those its journal names), the files it has made with their sizes, the sizes it takes as
// complete (a set that stops is cut off them again) and a task's lines
// appended from its part.
#include "run/run_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "results/table_schema.h"
#include "run/run_opening.h"
#include "session/result_file_opening.h"
#include "support/run_room.h"
#include "support/run_scenarios.h"

namespace varokin {
namespace {

namespace fs = std::filesystem;
using testing::RunRoom;

TEST(RunFiles, TheNamesOfARunBelowItsFolder) {
  RunRoom room(testing::ExampleBatch(), [](RunOptions& o) { o.noTables = true; });
  const FolderNames names = room.files.Names();
  const std::vector<std::string> resultFiles{"Distributionb.txt", "Gridb.txt",   "Cellsb.txt",
                                             "Analysisb.txt",     "Sampleb.txt", "Successionb.txt"};
  ASSERT_EQ(names.results.size(), 6 + 1 + AllTables().size() + 1);
  EXPECT_EQ(std::vector<std::string>(names.results.begin(), names.results.begin() + 6), resultFiles);
  EXPECT_EQ(names.results[6], "tables/datapackage.json");
  EXPECT_EQ(names.results[7], "tables/" + std::string(AllTables().front().name) + ".csv");
  EXPECT_EQ(names.results.back(), "report.html");
  // Every name written, cut or removed, a folder before its files.
  std::vector<std::string> own{".varokin-tasks", "tables"};
  own.insert(own.end(), names.results.begin(), names.results.end());
  own.insert(own.end(), {"varokin-journal.json", "varokin-journal.json.new", "report.html.new"});
  EXPECT_EQ(names.own, own);
  EXPECT_EQ(names.scratch, ".varokin-tasks");
  // Without the tables and the Grid file, the journal names the other five.
  EXPECT_EQ(names.journalled.names, (std::vector<std::string>{"Distributionb.txt", "Cellsb.txt", "Analysisb.txt",
                                                              "Sampleb.txt", "Successionb.txt"}));
  EXPECT_EQ(names.journalled.setsTable, std::nullopt);
}

// The files the journal is checked to name are the very files the opening
// makes, with and without the Grid file and the tables.
TEST(RunFiles, TheJournalledNamesAreTheFilesTheOpeningMakes) {
  for (const auto& [grid, noTables] : {std::pair{false, false}, {true, false}, {false, true}, {true, true}}) {
    RunRoom room(testing::ExampleBatch(), [grid = grid, noTables = noTables](RunOptions& o) {
      o.gridFile = grid;
      o.noTables = noTables;
    });
    fs::create_directories(room.Out());
    room.state.parameters = room.plan.OpeningAnswers();
    OpenRun(room.plan, room.state, room.cursor, room.stage, room.files, false);
    std::vector<std::string> made = room.files.JournalFiles();
    std::vector<std::string> named = room.files.Names().journalled.names;
    std::sort(made.begin(), made.end());
    std::sort(named.begin(), named.end());
    EXPECT_EQ(named, made) << grid << noTables;
    EXPECT_EQ(room.files.Names().journalled.setsTable,
              noTables ? std::nullopt : std::optional<std::string>("tables/sets.csv"));
  }
}

TEST(RunFiles, TheFilesARunMade) {
  RunRoom room(testing::ExampleBatch(), [](RunOptions& o) { o.noTables = true; });
  // The files made: those open, in the order of the list, in the folder.
  fs::create_directories(room.Out());
  OpenResultFile(Padded("b", 50), room.state.files.sample, "Sample");
  OpenResultFile(Padded("b", 50), room.state.files.cells, "Cells");
  room.state.files.cells.Line("12345");
  room.state.files.cells.Flush();
  EXPECT_EQ(room.files.ResultFileNames(),
            (std::vector<std::string>{room.Out() + "/Cellsb.txt", room.Out() + "/Sampleb.txt"}));
  EXPECT_EQ(room.files.JournalFiles(), (std::vector<std::string>{"Cellsb.txt", "Sampleb.txt"}));
  const std::vector<PartFile> parts = room.files.PartFiles();
  ASSERT_EQ(parts.size(), 2u);
  EXPECT_EQ(parts[0].name, "Cellsb.txt");
  EXPECT_EQ(parts[0].heading, 6u);
  EXPECT_EQ(parts[1].heading, 0u);
}

TEST(RunFiles, ASetThatStopsIsCutOffTheFilesAgain) {
  RunRoom room(testing::ExampleBatch(), [](RunOptions& o) { o.noTables = true; });
  fs::create_directories(room.Out());
  ResultFiles& f = room.state.files;
  OpenResultFile(Padded("b", 50), f.cells, "Cells");
  OpenResultFile(Padded("b", 50), f.analysis, "Analysis");
  f.cells.Line("heading");
  f.cells.Flush();
  room.files.NoteCompleteSizes();
  f.cells.Line("half a set");
  f.analysis.Line("half a set");
  f.cells.Flush();
  f.analysis.Flush();
  const std::vector<std::string> names = room.files.ResultFileNames();
  f.cells.Close();
  f.analysis.Close();
  room.files.CutToCompleteSets(names);
  EXPECT_EQ(room.OutFile("Cellsb.txt"), "heading\n");
  EXPECT_EQ(room.OutFile("Analysisb.txt"), "");
}

TEST(RunFiles, ATasksLinesFromItsPart) {
  RunRoom room(testing::ExampleBatch(), [](RunOptions& o) { o.noTables = true; });
  fs::create_directories(room.Out());
  OpenResultFile(Padded("b", 50), room.state.files.cells, "Cells");
  room.state.files.cells.Line("heading");
  const fs::path part = room.directory / "task-2";
  fs::create_directories(part);
  std::ofstream(part / "Cellsb.txt") << "heading\ntask 2\n";
  CompletePart(part, PartInfo{{{"ending", "b"}}, 2, 3, 2, 1, {PartFile{"Cellsb.txt", 8, 0, ""}}});
  const PartInfo info = *ReadPartInfo(part);
  room.files.AppendPart(PartLines(part, info, "the task's folder " + part.string()));
  room.state.files.cells.Flush();
  EXPECT_EQ(room.OutFile("Cellsb.txt"), "heading\ntask 2\n");

  // A result file open that the part does not hold.
  OpenResultFile(Padded("b", 50), room.state.files.sample, "Sample");
  try {
    room.files.AppendPart(PartLines(part, info, "the task's folder " + part.string()));
    ADD_FAILURE() << "a part without the Sample file was joined";
  } catch (const FileProblem& problem) {
    EXPECT_EQ(problem.Message(), "the task's folder " + part.string() + " has no Sampleb.txt");
  }
}

}  // namespace
}  // namespace varokin
