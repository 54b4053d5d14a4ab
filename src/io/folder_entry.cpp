/*
 * Walks from a folder to a name below it one part at a time, each step opened relative to the
 * descriptor of the step before. ParentOf does the walk and yields the open folder plus the last
 * part, which its callers then open, examine, make or remove relative to that folder. A failure
 * travels as a descriptor of -1 with the cause in errno, so errno has to be read before another
 * system call changes it. Reading and cutting go through OpenBelow, which lets only regular files
 * pass.
 */
#include "io/folder_entry.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

namespace varokin {

namespace {

// A descriptor closed when it goes.
class Descriptor {
 public:
  explicit Descriptor(int fd = -1) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  // Release leaves other with -1, so one descriptor is never closed by two owners.
  Descriptor(Descriptor&& other) noexcept : fd_(other.Release()) {}
  Descriptor& operator=(Descriptor&& other) noexcept {
    if (this != &other) {
      if (fd_ >= 0) ::close(fd_);
      fd_ = other.fd_;
      other.fd_ = -1;
    }
    return *this;
  }
  int Get() const { return fd_; }
  int Release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
  }

 private:
  int fd_;
};

// The parts of a name below a folder; nothing for a name that is empty or
// holds an empty part, "." or "..".
std::optional<std::vector<std::string>> Parts(const std::string& name) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    const size_t end = name.find('/', start);
    std::string part = name.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // An empty part comes from a leading, trailing or doubled slash, so "/a", "a/" and "a//b" are
    // refused; with ".." refused too, no name can climb out of the folder.
    if (part.empty() || part == "." || part == "..") return std::nullopt;
    parts.push_back(std::move(part));
    if (end == std::string::npos) return parts;
    start = end + 1;
  }
}

// The folder that holds the last part of name, reached from folder without
// following a link (making the missing ones with makeFolders), and that
// last part; an invalid descriptor with errno set when it cannot be.
struct Parent {
  Descriptor folder;
  std::string last;
};

Parent ParentOf(const std::filesystem::path& folder, const std::string& name, bool makeFolders) {
  Parent parent;
  const std::optional<std::vector<std::string>> parts = Parts(name);
  if (!parts) {
    errno = EINVAL;
    return parent;
  }
  const std::string top = folder.empty() ? "." : folder.string();
  parent.folder = Descriptor(::open(top.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  // Stops before the last part: for "tables/sets.csv" only "tables" is opened and "sets.csv" is
  // left to the caller. A failed step leaves -1 in parent.folder, which ends the loop.
  for (size_t i = 0; parent.folder.Get() >= 0 && i + 1 < parts->size(); ++i) {
    const char* part = (*parts)[i].c_str();
    int fd = ::openat(parent.folder.Get(), part, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0 && errno == ENOENT && makeFolders) {
      // EEXIST means that something took the name since the openat above; the second openat
      // decides whether it is a folder that may be entered.
      if (::mkdirat(parent.folder.Get(), part, 0777) != 0 && errno != EEXIST) {
        parent.folder = Descriptor();
        return parent;
      }
      fd = ::openat(parent.folder.Get(), part, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    }
    struct stat status {};
    // The system tells a link on the way from a file by ENOTDIR alone.
    if (fd < 0 && errno == ENOTDIR && ::fstatat(parent.folder.Get(), part, &status, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISLNK(status.st_mode))
      errno = ELOOP;
    // Assigning the descriptor closes the previous folder, and close may change errno, which the
    // caller reads to learn why the step failed.
    const int error = errno;
    parent.folder = Descriptor(fd);
    errno = error;
  }
  parent.last = parts->back();
  return parent;
}

}  // namespace

EntryKind EntryBelow(const std::filesystem::path& folder, const std::string& name) {
  const Parent parent = ParentOf(folder, name, false);
  if (parent.folder.Get() < 0) {
    if (errno == ENOENT) return EntryKind::missing;
    // A link, or a file, where a folder on the way goes.
    return errno == ELOOP ? EntryKind::link : EntryKind::other;
  }
  struct stat status {};
  if (::fstatat(parent.folder.Get(), parent.last.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0)
    return errno == ENOENT ? EntryKind::missing : EntryKind::other;
  if (S_ISLNK(status.st_mode)) return EntryKind::link;
  if (S_ISREG(status.st_mode)) return EntryKind::file;
  if (S_ISDIR(status.st_mode)) return EntryKind::folder;
  return EntryKind::other;
}

std::optional<uintmax_t> FileSizeBelow(const std::filesystem::path& folder, const std::string& name) {
  const Parent parent = ParentOf(folder, name, false);
  struct stat status {};
  if (parent.folder.Get() < 0 ||
      ::fstatat(parent.folder.Get(), parent.last.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0 ||
      !S_ISREG(status.st_mode))
    return std::nullopt;
  return static_cast<uintmax_t>(status.st_size);
}

int OpenBelow(const std::filesystem::path& folder, const std::string& name, int flags, mode_t mode, bool makeFolders) {
  const Parent parent = ParentOf(folder, name, makeFolders);
  if (parent.folder.Get() < 0) return -1;
  // Without waiting: a pipe where a file goes would never answer. What is
  // opened must be a regular file.
  Descriptor fd(::openat(parent.folder.Get(), parent.last.c_str(), flags | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, mode));
  if (fd.Get() < 0) return -1;
  struct stat status {};
  // Asks the opened descriptor, not the name, so the answer holds for the very file that is handed
  // out even if the name is replaced meanwhile.
  if (::fstat(fd.Get(), &status) != 0) return -1;
  if (!S_ISREG(status.st_mode)) {
    errno = S_ISDIR(status.st_mode) ? EISDIR : EINVAL;
    return -1;
  }
  // O_NONBLOCK was wanted for the open alone; the caller gets a descriptor that blocks as usual.
  const int statusFlags = ::fcntl(fd.Get(), F_GETFL);
  if (statusFlags < 0 || ::fcntl(fd.Get(), F_SETFL, statusFlags & ~O_NONBLOCK) != 0) return -1;
  // Ownership passes to the caller, who must close it; without Release the destructor would close
  // it on return.
  return fd.Release();
}

Checked<std::string> ReadBelow(const std::filesystem::path& folder, const std::string& name, uintmax_t count,
                               uintmax_t from) {
  const Descriptor fd(OpenBelow(folder, name, O_RDONLY));
  if (fd.Get() < 0 || ::lseek(fd.Get(), static_cast<off_t>(from), SEEK_SET) < 0) return FileProblem(ErrorText(errno));
  std::string text;
  char buffer[1 << 16];
  while (text.size() < count) {
    // Never asks past count: for 100000 bytes in full reads, 65536 and then 34464.
    const size_t wanted = static_cast<size_t>(std::min<uintmax_t>(sizeof buffer, count - text.size()));
    const ssize_t got = ::read(fd.Get(), buffer, wanted);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return FileProblem(ErrorText(errno));
    // The file ended before count bytes: the shorter text is a valid result.
    if (got == 0) break;
    text.append(buffer, static_cast<size_t>(got));
  }
  return text;
}

int MakeFolderBelow(const std::filesystem::path& folder, const std::string& name) {
  Parent parent = ParentOf(folder, name, true);
  if (parent.folder.Get() < 0) return errno;
  if (::mkdirat(parent.folder.Get(), parent.last.c_str(), 0777) == 0) return 0;
  // Something already stands there: a folder counts as success, whereas a link is refused even if
  // it points at a folder.
  if (errno != EEXIST) return errno;
  struct stat status {};
  if (::fstatat(parent.folder.Get(), parent.last.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) return errno;
  if (S_ISLNK(status.st_mode)) return ELOOP;
  return S_ISDIR(status.st_mode) ? 0 : ENOTDIR;
}

int CutBelow(const std::filesystem::path& folder, const std::string& name, uintmax_t length) {
  const Descriptor fd(OpenBelow(folder, name, O_WRONLY));
  if (fd.Get() < 0) return errno;
  return ::ftruncate(fd.Get(), static_cast<off_t>(length)) == 0 ? 0 : errno;
}

int RemoveBelow(const std::filesystem::path& folder, const std::string& name) {
  const Parent parent = ParentOf(folder, name, false);
  // A missing folder on the way means that the name is not there either, which counts as done.
  if (parent.folder.Get() < 0) return errno == ENOENT ? 0 : errno;
  if (::unlinkat(parent.folder.Get(), parent.last.c_str(), 0) == 0 || errno == ENOENT) return 0;
  // Linux answers EISDIR when unlinkat without AT_REMOVEDIR meets a folder; the second call then
  // removes it only if it is empty, otherwise its errno is returned.
  if (errno != EISDIR) return errno;
  return ::unlinkat(parent.folder.Get(), parent.last.c_str(), AT_REMOVEDIR) == 0 ? 0 : errno;
}

std::string ErrorText(int error) {
  if (error == ELOOP) return "it is a symbolic link, which is not followed";
  if (error == EINVAL) return "it is not a regular file";
  return std::strerror(error);
}

}  // namespace varokin
