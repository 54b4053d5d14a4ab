// The opening of a scripted run: the result files with their headings as
// the console program writes them, every file there before any set runs,
// the headings' sizes as a part names them; a run going on from its journal
// adds nothing; a file that cannot be made is named with the system's
// reason.
#include "run/run_opening.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

#include "results/data_package.h"
#include "session/result_file_opening.h"
#include "support/run_room.h"
#include "support/run_scenarios.h"

namespace varokin {
namespace {

namespace fs = std::filesystem;
using testing::RunRoom;

TEST(RunOpening, EveryResultFileWithItsHeadings) {
  RunRoom room(testing::ExampleBatch(), [](RunOptions& o) { o.gridFile = true; });
  fs::create_directories(room.Out());
  const std::vector<PartFile> headings = OpenRun(room.plan, room.state, room.cursor, room.stage, room.files, false);
  EXPECT_EQ(room.OutFile("Distributionb.txt"), " Characteristics of whole community\n");
  EXPECT_EQ(room.OutFile("Gridb.txt").rfind("Maximum number of individuals", 0), 0u);
  EXPECT_EQ(room.OutFile("Sampleb.txt").rfind("Characteristics of total sample Batchfile: " + room.options.params, 0),
            0u);
  EXPECT_EQ(room.OutFile("Successionb.txt"), "");
  EXPECT_TRUE(fs::exists(fs::path(room.Out()) / "tables" / kDataPackageName));
  ASSERT_EQ(headings.size(), room.files.PartFiles().size());
  EXPECT_EQ(headings.front().name, "Distributionb.txt");
  EXPECT_EQ(headings.front().heading, room.OutFile("Distributionb.txt").size());
  EXPECT_EQ(headings.back().name, "tables/" + headings.back().name.substr(7));
  EXPECT_EQ(room.state.settings.ModelNo, 0);
}

TEST(RunOpening, ARunGoingOnAddsNothingToItsFiles) {
  RunRoom room(testing::ExampleBatch(), [](RunOptions& o) { o.noTables = true; });
  fs::create_directories(room.Out());
  for (const char* name : {"Distributionb.txt", "Cellsb.txt", "Analysisb.txt", "Sampleb.txt", "Successionb.txt"})
    std::ofstream(fs::path(room.Out()) / name) << "complete sets\n";
  OpenRun(room.plan, room.state, room.cursor, room.stage, room.files, true);
  room.state.files.cells.Line("written while held back");
  room.state.files.cells.Flush();
  EXPECT_EQ(room.OutFile("Cellsb.txt"), "complete sets\n");
  EXPECT_EQ(room.OutFile("Distributionb.txt"), "complete sets\n");
}

TEST(RunOpening, AFileThatCannotBeMadeIsNamedWithTheReason) {
  RunRoom room(testing::ExampleBatch());
  std::ofstream(room.Out()) << "a file where the folder goes";
  try {
    OpenRun(room.plan, room.state, room.cursor, room.stage, room.files, false);
    ADD_FAILURE() << "the result files were opened";
  } catch (const ResultFileNotOpened& failure) {
    EXPECT_EQ(failure.name, "Distributionb.txt");
    EXPECT_EQ(failure.error, ENOTDIR);
    EXPECT_EQ(failure.Message(), "Error while opening file Distributionb.txt");
  }
  EXPECT_EQ(room.stage.Doing(), "opening the result files");

  // A distribution file that cannot be opened, after the Distribution file.
  RunRoom source(testing::ExampleBatch(), [](RunOptions& o) {
    o.source = 'm';
    o.distribution = "/nonexistent/d.txt";
  });
  fs::create_directories(source.Out());
  try {
    OpenRun(source.plan, source.state, source.cursor, source.stage, source.files, false);
    ADD_FAILURE() << "the distribution file was opened";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.Message(), "cannot open the distribution file /nonexistent/d.txt");
  }
}

}  // namespace
}  // namespace varokin
