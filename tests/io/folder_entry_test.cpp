// Entries below a folder reached without following a symbolic link: what
// stands at a name, and opening, cutting, removing, making and reading
// there, with a link (at the name or at a folder on the way), a pipe and a
// name that would lead out of the folder refused, and what a link points at
// left as it was.
#include "io/folder_entry.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/file_contents.h"
#include "support/temporary_directory.h"

namespace varokin {
namespace {

namespace fs = std::filesystem;

using testing::FileContents;

// A folder with a file, a folder, links to a file outside, to a folder
// outside and to nothing, and a pipe.
struct Planted {
  Planted() {
    std::ofstream(outside / "precious.txt") << "precious\n";
    fs::create_directories(outside / "folder");
    std::ofstream(folder / "file.txt") << "mine\n";
    fs::create_directories(folder / "tables");
    fs::create_symlink(outside / "precious.txt", folder / "link.txt");
    fs::create_symlink(outside / "folder", folder / "linked");
    fs::create_symlink(outside / "absent.txt", folder / "dangling.txt");
    mkfifo((folder / "pipe").c_str(), 0644);
  }
  // Outside is as it was: the file's contents, the folder empty, nothing made.
  void ExpectOutsideUntouched() const {
    EXPECT_EQ(FileContents(outside / "precious.txt"), "precious\n");
    EXPECT_TRUE(fs::is_empty(outside / "folder"));
    EXPECT_FALSE(fs::exists(outside / "absent.txt"));
  }

  testing::TemporaryDirectory folder{"varokin-below"};
  testing::TemporaryDirectory outside{"varokin-outside"};
};

TEST(FolderEntry, TheKindAtANameIsTheLinkItself) {
  const Planted p;
  struct Case {
    std::string name;
    EntryKind kind;
  };
  for (const Case& c :
       {Case{"file.txt", EntryKind::file}, Case{"tables", EntryKind::folder}, Case{"absent.txt", EntryKind::missing},
        Case{"tables/absent.csv", EntryKind::missing}, Case{"link.txt", EntryKind::link},
        Case{"linked", EntryKind::link}, Case{"dangling.txt", EntryKind::link}, Case{"linked/x.csv", EntryKind::link},
        Case{"pipe", EntryKind::other}, Case{"file.txt/x", EntryKind::other}}) {
    EXPECT_EQ(EntryBelow(p.folder.Path(), c.name), c.kind) << c.name;
  }
  EXPECT_EQ(FileSizeBelow(p.folder.Path(), "file.txt"), 5u);
  EXPECT_EQ(FileSizeBelow(p.folder.Path(), "link.txt"), std::nullopt);
  EXPECT_EQ(FileSizeBelow(p.folder.Path(), "tables"), std::nullopt);
}

TEST(FolderEntry, OpensOnlyRegularFilesThroughNoLink) {
  const Planted p;
  const fs::path& dir = p.folder.Path();
  struct Case {
    std::string name;
    int flags, error;
  };
  for (const Case& c : {
           Case{"link.txt", O_WRONLY | O_TRUNC, ELOOP},
           Case{"dangling.txt", O_WRONLY | O_CREAT | O_TRUNC, ELOOP},
           Case{"linked/x.csv", O_WRONLY | O_CREAT, ELOOP},
           Case{"pipe", O_WRONLY | O_CREAT | O_TRUNC, ENXIO},  // no reader: refused at once
           Case{"pipe", O_RDONLY, EINVAL},                     // no waiting, and not a file
           Case{"tables", O_RDONLY, EISDIR},
           Case{"../x.txt", O_WRONLY | O_CREAT, EINVAL},
           Case{"tables/../x.txt", O_WRONLY | O_CREAT, EINVAL},
           Case{"/x.txt", O_WRONLY | O_CREAT, EINVAL},
           Case{"", O_RDONLY, EINVAL},
       }) {
    errno = 0;
    EXPECT_EQ(OpenBelow(dir, c.name, c.flags), -1) << c.name;
    EXPECT_EQ(errno, c.error) << c.name;
  }
  p.ExpectOutsideUntouched();

  // A file made below, with the folders on the way when asked for.
  errno = 0;
  EXPECT_EQ(OpenBelow(dir, "new/x.csv", O_WRONLY | O_CREAT), -1);
  EXPECT_EQ(errno, ENOENT);
  const int fd = OpenBelow(dir, "new/deeper/x.csv", O_WRONLY | O_CREAT | O_TRUNC, 0644, true);
  ASSERT_GE(fd, 0);
  EXPECT_EQ(write(fd, "x\n", 2), 2);
  EXPECT_EQ(fcntl(fd, F_GETFL) & O_NONBLOCK, 0);
  close(fd);
  EXPECT_EQ(FileContents(dir / "new" / "deeper" / "x.csv"), "x\n");
}

TEST(FolderEntry, CutsRemovesAndMakesBelowOnly) {
  const Planted p;
  const fs::path& dir = p.folder.Path();
  EXPECT_EQ(CutBelow(dir, "file.txt", 2), 0);
  EXPECT_EQ(FileContents(dir / "file.txt"), "mi");
  EXPECT_EQ(CutBelow(dir, "link.txt", 0), ELOOP);
  EXPECT_EQ(CutBelow(dir, "linked/x.csv", 0), ELOOP);
  EXPECT_EQ(CutBelow(dir, "absent.txt", 0), ENOENT);

  // A link is removed itself; a name not there is no failure; a folder goes
  // once empty.
  EXPECT_EQ(RemoveBelow(dir, "link.txt"), 0);
  EXPECT_EQ(RemoveBelow(dir, "dangling.txt"), 0);
  EXPECT_EQ(RemoveBelow(dir, "absent.txt"), 0);
  EXPECT_EQ(RemoveBelow(dir, "linked/x.csv"), ELOOP);
  EXPECT_EQ(RemoveBelow(dir, "linked"), 0);
  std::ofstream(dir / "tables" / "sets.csv") << "x";
  EXPECT_EQ(RemoveBelow(dir, "tables"), ENOTEMPTY);
  EXPECT_EQ(RemoveBelow(dir, "tables/sets.csv"), 0);
  EXPECT_EQ(RemoveBelow(dir, "tables"), 0);
  EXPECT_FALSE(fs::exists(dir / "link.txt") || fs::exists(dir / "linked") || fs::exists(dir / "tables"));
  p.ExpectOutsideUntouched();

  EXPECT_EQ(MakeFolderBelow(dir, "made/inside"), 0);
  EXPECT_EQ(MakeFolderBelow(dir, "made/inside"), 0);
  EXPECT_TRUE(fs::is_directory(dir / "made" / "inside"));
  EXPECT_EQ(MakeFolderBelow(dir, "file.txt"), ENOTDIR);
  fs::create_symlink(p.outside / "folder", dir / "tables");
  EXPECT_EQ(MakeFolderBelow(dir, "tables"), ELOOP);
  EXPECT_EQ(MakeFolderBelow(dir, "tables/inside"), ELOOP);
  p.ExpectOutsideUntouched();
}

TEST(FolderEntry, ReadsAPieceOfAFileThroughNoLink) {
  const Planted p;
  std::ofstream(p.folder / "long.txt") << std::string(100000, 'a') << "bcd";
  EXPECT_EQ(*ReadBelow(p.folder.Path(), "long.txt", 3, 100000), "bcd");
  EXPECT_EQ(*ReadBelow(p.folder.Path(), "long.txt", 10, 100001), "cd");
  EXPECT_EQ(ReadBelow(p.folder.Path(), "long.txt", 200000)->size(), 100003u);
  EXPECT_EQ(ReadBelow(p.folder.Path(), "link.txt", 10).Problem().Message(),
            "it is a symbolic link, which is not followed");
  EXPECT_EQ(ReadBelow(p.folder.Path(), "absent.txt", 10).Problem().Message(), "No such file or directory");
  EXPECT_EQ(ErrorText(ENOSPC), "No space left on device");
}

}  // namespace
}  // namespace varokin
