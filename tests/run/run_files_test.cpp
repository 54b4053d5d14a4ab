// What a scripted run writes into its result folder: the names it may
// write, the files it has made with their sizes, the sizes it takes as
// complete (a set that stops is cut off them again) and a task's lines
// appended from its part.
#include "run/run_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "results/table_schema.h"
#include "session/result_file_opening.h"
#include "support/run_room.h"
#include "support/run_scenarios.h"

namespace varokin {
namespace {

namespace fs = std::filesystem;
using testing::RunRoom;

TEST(RunFiles, TheFilesARunMayWriteAndThoseItMade) {
  RunRoom room(testing::ExampleBatch(), [](RunOptions& o) { o.noTables = true; });
  EXPECT_EQ(room.files.WritableFiles(), (std::vector<std::string>{"Distributionb.txt", "Gridb.txt", "Cellsb.txt",
                                                                  "Analysisb.txt", "Sampleb.txt", "Successionb.txt"}));
  RunRoom tables(testing::ExampleBatch());
  const std::vector<std::string> all = tables.files.WritableFiles();
  ASSERT_EQ(all.size(), 6 + 1 + AllTables().size());
  EXPECT_EQ(all[6], "tables/datapackage.json");
  EXPECT_EQ(all[7], "tables/" + std::string(AllTables().front().name) + ".csv");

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
  CompletePart(part, PartInfo{{}, 2, 3, 2, 1, {PartFile{"Cellsb.txt", 8, 0, ""}}});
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
