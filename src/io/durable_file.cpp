#include "io/durable_file.h"

#include <fcntl.h>
#include <sys/stat.h>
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

// A symbolic link stands at path (the link itself, not what it points at).
bool IsLink(const std::filesystem::path& path) {
  struct stat status {};
  return ::lstat(path.c_str(), &status) == 0 && S_ISLNK(status.st_mode);
}

// Creates the temporary file exclusively, no link followed; a regular file
// left there by a run that stopped while replacing is removed first.
int CreateTemporary(const std::filesystem::path& temporary) {
  constexpr int kFlags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
  const int fd = ::open(temporary.c_str(), kFlags, 0644);
  if (fd >= 0 || errno != EEXIST) return fd;
  struct stat status {};
  if (::lstat(temporary.c_str(), &status) != 0) return -1;
  if (!S_ISREG(status.st_mode)) {
    errno = S_ISLNK(status.st_mode) ? ELOOP : EEXIST;
    return -1;
  }
  if (::unlink(temporary.c_str()) != 0) return -1;
  return ::open(temporary.c_str(), kFlags, 0644);
}

}  // namespace

std::string TemporaryFileName(const std::string& name) { return name + ".new"; }

int SyncToDisk(const std::filesystem::path& path) {
  // Without waiting: a pipe where a file was would never answer.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return errno;
  int error = ::fsync(fd) == 0 ? 0 : errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  return error;
}

int ReplaceFileDurably(const std::filesystem::path& file, std::string_view text) {
  if (IsLink(file)) return ELOOP;
  const std::filesystem::path temporary = TemporaryFileName(file.string());
  const int fd = CreateTemporary(temporary);
  if (fd < 0) return errno;
  int error = WriteAll(fd, text);
  if (error == 0 && ::fsync(fd) != 0) error = errno;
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
