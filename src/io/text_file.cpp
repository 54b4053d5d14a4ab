#include "io/text_file.h"

#include <fcntl.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "io/bounded_line.h"
#include "io/folder_entry.h"

namespace varokin {

namespace {

// The file name opened with the flags given: below the folder with no link
// followed, or, without a folder, as the console program opens it.
int OpenFile(const std::string& folder, const std::string& name, int flags) {
  constexpr mode_t kMode = 0666;
  if (folder.empty()) return ::open(name.c_str(), flags | O_CLOEXEC, kMode);
  return OpenBelow(folder, name, flags, kMode);
}

}  // namespace

bool ResultFile::Open(const std::string& name, std::string_view stem) {
  out_ = nullptr;
  stream_.Close();
  stem_ = std::string(stem);
  failed_ = false;
  if (!keepContents_) {
    const int fd = OpenFile(directory_, name, O_WRONLY | O_CREAT | O_TRUNC);
    if (fd >= 0) stream_.Attach(fd, std::ios::out);
    return stream_.IsOpen();
  }
  // In and out, without emptying, and its end is where the next line goes;
  // a file not made yet is made.
  int fd = OpenFile(directory_, name, O_RDWR);
  if (fd >= 0) {
    stream_.Attach(fd, std::ios::in | std::ios::out);
  } else {
    fd = OpenFile(directory_, name, O_WRONLY | O_CREAT | O_TRUNC);
    if (fd >= 0) stream_.Attach(fd, std::ios::out);
  }
  if (!stream_.IsOpen()) return false;
  stream_.seekp(0, std::ios::end);
  return static_cast<bool>(stream_);
}

void ResultFile::OpenOn(std::ostream& out, std::string_view stem) {
  Close();
  out_ = &out;
  stem_ = std::string(stem);
  failed_ = false;
}

void ResultFile::Check() {
  if (Out()) return;
  failed_ = true;
  throw WriteFailure{stem_, errno};
}

void ResultFile::Line(std::string_view text) {
  if (heldBack_) return;
  Out() << text << '\n';
  Check();
}

void ResultFile::Lines(std::string_view text) {
  Out().write(text.data(), static_cast<std::streamsize>(text.size()));
  Check();
}

void ResultFile::FreeLine(std::string_view text) {
  if (heldBack_) return;
  Out() << ' ' << text << '\n';
  Check();
}

void ResultFile::Flush() {
  if (!IsOpen() || failed_) return;
  Out().flush();
  Check();
}

void ResultFile::Close() {
  out_ = nullptr;
  stream_.Close();
}

bool InputFile::Open(const std::string& name) {
  if (stream_.is_open()) stream_.close();
  stream_.clear();
  std::error_code error;
  // Only a regular file: a directory cannot be read, and a device or a pipe
  // (such as /dev/zero) might never end or never answer.
  if (!std::filesystem::is_regular_file(name, error)) return false;
  stream_.open(name, std::ios::in | std::ios::binary);
  atStart_ = true;
  linesRead_ = 0;
  return stream_.is_open() && stream_.good();
}

bool InputFile::ReadLine(std::string& line) {
  if (!stream_.is_open()) return false;
  constexpr size_t kByteOrderMark = 3;
  if (!ReadBoundedLine(stream_, atStart_ ? kInputLineKept + kByteOrderMark : kInputLineKept, line)) return false;
  if (atStart_ && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, kByteOrderMark);
  atStart_ = false;
  if (line.size() > kInputLineKept) line.resize(kInputLineKept);
  ++linesRead_;
  return true;
}

void InputFile::Rewind() {
  stream_.clear();
  stream_.seekg(0);
  atStart_ = true;
  linesRead_ = 0;
}

void InputFile::Close() {
  if (stream_.is_open()) stream_.close();
}

}  // namespace varokin
