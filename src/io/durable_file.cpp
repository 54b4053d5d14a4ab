/*
 * Writes through POSIX descriptors and reports a failure as the errno it left, 0 meaning success.
 * A replacement keeps a fixed order: write and fsync a sibling file ending in .new, close it,
 * rename it, then fsync the directory. Renaming before the fsync could leave the final name on
 * data not yet on the disk.
 */
#include "io/durable_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace varokin {

namespace {

// Writes all of text to the descriptor; 0 or errno.
int WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = ::write(fd, text.data(), text.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    // write may take only a part, so the loop goes on with the rest.
    text.remove_prefix(static_cast<size_t>(written));
  }
  return 0;
}

}  // namespace

int SyncToDisk(const std::filesystem::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno;
  int error = ::fsync(fd) == 0 ? 0 : errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  return error;
}

int ReplaceFileDurably(const std::filesystem::path& file, std::string_view text) {
  const std::filesystem::path temporary = file.string() + ".new";
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return errno;
  int error = WriteAll(fd, text);
  if (error == 0 && ::fsync(fd) != 0) error = errno;
  // The descriptor is closed after a failed write too, but the earlier error is the one returned.
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && ::rename(temporary.c_str(), file.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlink(temporary.c_str());
    return error;
  }
  const std::filesystem::path directory = file.has_parent_path() ? file.parent_path() : ".";
  return SyncToDisk(directory);
}

}  // namespace varokin
