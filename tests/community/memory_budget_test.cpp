// The memory a run may count on: the room a memory cgroup leaves (a cluster
// job's or a container's limit), in both versions of the cgroup files, the
// least over the cgroup and those above it, and none where nothing limits.
#include "community/memory_budget.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/temporary_directory.h"

namespace varokin {
namespace {

namespace fs = std::filesystem;

void Write(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file) << text;
}

TEST(MemoryBudget, TheRoomOfTheProcesssMemoryCgroup) {
  const testing::TemporaryDirectory dir("varokin-cgroup");
  const fs::path root = dir / "cgroup", self = dir / "self";
  struct Case {
    std::string what, self;
    std::vector<std::pair<std::string, std::string>> files;
    std::optional<double> room;
  };
  for (const Case& c : {
           Case{"v2, a job's limit",
                "0::/job/step\n",
                {{"job/step/memory.max", "1000\n"}, {"job/step/memory.current", "300\n"}},
                700.0},
           Case{"v2, a tighter limit above",
                "0::/job/step\n",
                {{"job/step/memory.max", "1000\n"},
                 {"job/step/memory.current", "300\n"},
                 {"job/memory.max", "500\n"},
                 {"job/memory.current", "400\n"}},
                100.0},
           Case{"v2, no limit",
                "0::/job\n",
                {{"job/memory.max", "max\n"}, {"job/memory.current", "300\n"}},
                std::nullopt},
           Case{"v1",
                "4:memory:/slurm/uid_0/job_7\n2:cpu:/\n",
                {{"memory/slurm/uid_0/job_7/memory.limit_in_bytes", "8000\n"},
                 {"memory/slurm/uid_0/job_7/memory.usage_in_bytes", "2000\n"}},
                6000.0},
           Case{"v1, no limit",
                "4:cpuacct,memory:/\n",
                {{"memory/memory.limit_in_bytes", "9223372036854771712\n"}},
                std::nullopt},
           Case{"use above the limit", "0::/\n", {{"memory.max", "100\n"}, {"memory.current", "150\n"}}, 0.0},
           Case{"no cgroup file", "", {}, std::nullopt},
       }) {
    fs::remove_all(root);
    for (const auto& [name, text] : c.files) Write(root / name, text);
    Write(self, c.self);
    EXPECT_EQ(CgroupRoomBytes(root, self), c.room) << c.what;
  }
  EXPECT_GT(AvailableMemoryBytes(), 0.0);
}

}  // namespace
}  // namespace varokin
