// A stream on a descriptor the program opened itself writes the bytes an
// std::ofstream writes, moves with its file, reports a failed write and
// cuts its file after closing it.
#include "io/descriptor_stream.h"

#include <fcntl.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

#include "support/file_contents.h"
#include "support/temporary_directory.h"

namespace varokin {
namespace {

namespace fs = std::filesystem;

using testing::FileContents;

TEST(DescriptorStream, WritesAsAFileStreamDoes) {
  const testing::TemporaryDirectory folder("varokin-stream");
  const std::string lines = std::string(20000, 'x') + "\nline\n";
  {
    std::ofstream plain(folder / "plain.txt");
    plain << lines << 12.5 << '\n';
  }
  DescriptorStream stream;
  EXPECT_FALSE(stream.IsOpen());
  stream.Attach(::open((folder / "own.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), std::ios::out);
  ASSERT_TRUE(stream.IsOpen());
  stream << lines;
  DescriptorStream moved(std::move(stream));
  moved << 12.5 << '\n';
  EXPECT_TRUE(moved.Close());
  EXPECT_FALSE(moved.IsOpen());
  EXPECT_EQ(FileContents(folder / "own.txt"), FileContents(folder / "plain.txt"));

  // Added to from its end, then cut back after closing.
  DescriptorStream again;
  again.Attach(::open((folder / "own.txt").c_str(), O_RDWR), std::ios::in | std::ios::out);
  again.seekp(0, std::ios::end);
  const std::streamoff complete = again.tellp();
  again << "half a set\n";
  EXPECT_TRUE(again.CloseAndCut(static_cast<uintmax_t>(complete)));
  EXPECT_EQ(FileContents(folder / "own.txt"), FileContents(folder / "plain.txt"));
  EXPECT_FALSE(again.CloseAndCut(0));
}

TEST(DescriptorStream, AFailedWriteLeavesTheStreamFailed) {
  DescriptorStream full;
  full.Attach(::open("/dev/full", O_WRONLY), std::ios::out);
  full << std::string(100000, 'x');
  full.flush();
  EXPECT_FALSE(full);
  // A descriptor that is none opens nothing.
  DescriptorStream none;
  none.Attach(-1, std::ios::out);
  EXPECT_FALSE(none.IsOpen());
}

}  // namespace
}  // namespace varokin
