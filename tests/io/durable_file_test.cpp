// Files replaced whole and forced to the disk, and the checksums of files.
#include "io/durable_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "io/file_checksum.h"
#include "support/file_contents.h"
#include "support/temporary_directory.h"

namespace varokin {
namespace {

using testing::FileContents;

TEST(DurableFile, ReplacesTheWholeFileOrLeavesItAsItWas) {
  const testing::TemporaryDirectory folder("varokin-durable");
  const std::filesystem::path file = folder / "j.json";
  ASSERT_EQ(ReplaceFileDurably(file, "first, and longer\n"), 0);
  ASSERT_EQ(ReplaceFileDurably(file, "second\n"), 0);
  EXPECT_EQ(FileContents(file), "second\n");
  EXPECT_FALSE(std::filesystem::exists(folder / "j.json.new"));
  EXPECT_EQ(SyncToDisk(file), 0);
  EXPECT_EQ(SyncToDisk(folder.Path()), 0);
  // A folder that is not there: the error, and nothing made.
  EXPECT_EQ(ReplaceFileDurably(folder / "none" / "j.json", "x"), ENOENT);
  EXPECT_EQ(SyncToDisk(folder / "none"), ENOENT);
  // The rename fails onto a folder: the old contents stay, no temporary file.
  std::filesystem::create_directories(folder / "taken" / "inside");
  EXPECT_NE(ReplaceFileDurably(folder / "taken", "x"), 0);
  EXPECT_FALSE(std::filesystem::exists(folder / "taken.new"));
}

// The temporary file is made exclusively and never through a link: one a
// stopped run left is replaced, a link there (or at the file itself) is
// refused, and what it points at stays as it was.
TEST(DurableFile, TheTemporaryFileIsMadeExclusivelyThroughNoLink) {
  const testing::TemporaryDirectory folder("varokin-durable-links");
  const testing::TemporaryDirectory outside("varokin-durable-outside");
  std::ofstream(outside / "precious.txt") << "precious\n";
  const std::filesystem::path file = folder / "j.json";
  EXPECT_EQ(TemporaryFileName(file.string()), file.string() + ".new");
  std::ofstream(folder / "j.json.new") << "left by a stopped run";
  ASSERT_EQ(ReplaceFileDurably(file, "first\n"), 0);
  EXPECT_EQ(FileContents(file), "first\n");
  EXPECT_FALSE(std::filesystem::exists(folder / "j.json.new"));

  std::filesystem::create_symlink(outside / "precious.txt", folder / "j.json.new");
  EXPECT_EQ(ReplaceFileDurably(file, "second\n"), ELOOP);
  EXPECT_EQ(FileContents(file), "first\n");
  std::filesystem::remove(folder / "j.json.new");
  std::filesystem::remove(file);
  std::filesystem::create_symlink(outside / "precious.txt", file);
  EXPECT_EQ(ReplaceFileDurably(file, "third\n"), ELOOP);
  EXPECT_TRUE(std::filesystem::is_symlink(file));
  EXPECT_FALSE(std::filesystem::exists(folder / "j.json.new"));
  EXPECT_EQ(FileContents(outside / "precious.txt"), "precious\n");
}

TEST(FileChecksum, Sha256OfKnownContents) {
  const testing::TemporaryDirectory folder("varokin-checksum");
  struct Case {
    std::string contents, sha256;
  };
  for (const Case& c : {
           Case{"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
           Case{"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
           Case{std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
       }) {
    const std::filesystem::path file = folder / "f";
    std::ofstream(file, std::ios::binary) << c.contents;
    EXPECT_EQ(FileSha256(file.string()), c.sha256) << c.contents.size();
  }
  EXPECT_EQ(FileSha256((folder / "missing").string()), std::nullopt);
}

}  // namespace
}  // namespace varokin
