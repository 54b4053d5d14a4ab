// The working-directory guard of the in-process runs: a test that fails
// with an exception inside the guarded scope leaves the working directory
// as it found it, so the tests after it do not run in a removed directory.
#include "support/working_directory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "support/temporary_directory.h"

namespace varokin::testing {
namespace {

namespace fs = std::filesystem;

TEST(WorkingDirectory, IsRestoredWhenTheScopeEndsAlsoByAnException) {
  const fs::path before = fs::current_path();
  const TemporaryDirectory temporary("varokin-guard");
  {
    const WorkingDirectory inside(temporary.Path());
    EXPECT_TRUE(fs::equivalent(fs::current_path(), temporary.Path()));
  }
  EXPECT_EQ(fs::current_path(), before);
  EXPECT_THROW(
      {
        const WorkingDirectory inside(temporary.Path());
        throw std::runtime_error("a failing step");
      },
      std::runtime_error);
  EXPECT_EQ(fs::current_path(), before);
  // A directory that cannot be entered leaves the working directory alone.
  EXPECT_THROW(WorkingDirectory(temporary / "missing"), fs::filesystem_error);
  EXPECT_EQ(fs::current_path(), before);
}

}  // namespace
}  // namespace varokin::testing
