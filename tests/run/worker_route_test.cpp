// The worker route: how many tasks run at once, and the parts the tasks
// write in processes of their own joined to the run's files in task order;
// a task that fails is named with its own reason, and a part that cannot
// be read stops the run at that task.
#include "run/worker_route.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "run/sweep/task_part.h"
#include "session/end_sequence.h"
#include "session/result_file_opening.h"
#include "support/program_run.h"
#include "support/run_room.h"
#include "support/run_scenarios.h"

namespace varokin {
namespace {

namespace fs = std::filesystem;
using testing::RunRoom;

TEST(WorkerRoute, TasksAtOnceAreAtMostTheTasksAndWhatTheMemoryHolds) {
  for (const auto& [jobs, expected] : {std::pair{1, 1}, {2, 2}, {8, 3}}) {
    RunRoom room(testing::ExampleBatch(), [jobs = jobs](RunOptions& o) { o.jobs = jobs; });
    EXPECT_EQ(TasksAtOnce(room.plan, room.messages, room.err), expected) << jobs;
    EXPECT_EQ(room.err.str(), "");
  }
  // Sets far beyond the memory: one at a time, and the run says why.
  RunRoom huge(testing::ExampleWith(2, [](auto& columns) { columns[0] = "100000"; }),
               [](RunOptions& o) { o.jobs = 3; });
  EXPECT_EQ(TasksAtOnce(huge.plan, huge.messages, huge.err), 1);
  const std::string line = huge.err.str();
  EXPECT_EQ(line.rfind("varokin run: 3 tasks at once would need about ", 0), 0u) << line;
  EXPECT_TRUE(line.ends_with(" MB are available: running 1 at once\n")) << line;
}

// The route over the room's three sets, each task's part written by `part`
// in the task's process: the run's end; the Cells file holds its heading.
struct Route {
  Route() : room(testing::ExampleBatch(), [](RunOptions& o) { o.noTables = true; }) {
    fs::create_directories(room.Out());
    OpenResultFile(room.state.parameters.Ending, room.state.files.cells, "Cells");
    room.state.files.cells.Line("heading");
    style.clock = [] { return 0.0; };
  }
  RunEnd Run(const RunAlone& part) {
    const RunEnd end =
        RunInWorkers(room.plan, room.messages, room.files, room.stage, 2, 0, false, part, room.err, style);
    CloseAllFiles(room.console.Get(), room.state.files, room.state.inputs);
    return end;
  }
  // What the task writes: its lines in the Cells file, and part.json.
  static TaskEnd WritePart(const SweepTask& task, const fs::path& folder) {
    fs::create_directories(folder);
    std::ofstream(folder / "Cellsb.txt") << "heading\ntask " << task.number << "\n";
    CompletePart(folder,
                 PartInfo{{{"ending", "b"}}, task.number, 3, task.set->number, 1, {PartFile{"Cellsb.txt", 8, 0, ""}}});
    return TaskEnd{};
  }

  RunRoom room;
  ProgressStyle style;
};

TEST(WorkerRoute, ThePartsJoinInTaskOrder) {
  Route route;
  const RunEnd end = route.Run(Route::WritePart);
  EXPECT_EQ(end.status, 0) << route.room.err.str();
  EXPECT_EQ(route.room.OutFile("Cellsb.txt"), "heading\ntask 1\ntask 2\ntask 3\n");
  EXPECT_FALSE(fs::exists(fs::path(route.room.Out()) / ".varokin-tasks"));
  const std::vector<std::string> lines = testing::Lines(route.room.err.str());
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], "varokin run: 3 tasks, 2 at once, each in a process of its own");
  // The tasks end in any order; each is named once.
  const std::set<std::string> done(lines.begin() + 1, lines.end());
  EXPECT_EQ(done.count(
                "varokin run: set 2 of 3 (" + route.room.options.params + " line 3), stream seed " +
                std::to_string(static_cast<uint32_t>(route.room.plan.IdentityOf(route.room.plan.tasks[1]).streamSeed)) +
                ": done at 0:00:00"),
            1u);
}

TEST(WorkerRoute, AFailedTaskKeepsTheTasksBeforeIt) {
  Route route;
  const RunEnd end = route.Run([](const SweepTask& task, const fs::path& folder) {
    if (task.number != 2) return Route::WritePart(task, folder);
    return TaskEnd{1, "Number of individuals too large to place"};
  });
  EXPECT_EQ(end.status, 1);
  EXPECT_EQ(end.why, "Number of individuals too large to place");
  EXPECT_EQ(testing::LastLine(route.room.err.str()),
            "varokin run: set 2 of 3 (" + route.room.options.params +
                " line 3) failed: Number of individuals too large to place; the result files hold the 1 set before "
                "it, complete (the lines of the failed set were removed)\n");
  EXPECT_EQ(route.room.OutFile("Cellsb.txt"), "heading\ntask 1\n");
  EXPECT_FALSE(fs::exists(fs::path(route.room.Out()) / ".varokin-tasks"));
}

TEST(WorkerRoute, APartThatCannotBeReadStopsTheRunThere) {
  Route route;
  const RunEnd end = route.Run([](const SweepTask& task, const fs::path& folder) {
    if (task.number != 1) return Route::WritePart(task, folder);
    fs::create_directories(folder);  // the task says it is complete, without a part
    return TaskEnd{};
  });
  const std::string folder = route.room.Out() + "/.varokin-tasks/task-1";
  EXPECT_EQ(end.status, 1);
  EXPECT_EQ(end.why, "'" + folder + "' is no complete part folder (it has no part.json)");
  EXPECT_EQ(route.room.OutFile("Cellsb.txt"), "heading\n");
}

}  // namespace
}  // namespace varokin
