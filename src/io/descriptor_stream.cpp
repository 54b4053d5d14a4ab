/*
 * Hands an open descriptor to the stream's file buffer, which then owns it until closed.
 */
#include "io/descriptor_stream.h"

#include <unistd.h>

#include <cerrno>

namespace varokin {

void DescriptorStream::Attach(int fd, std::ios::openmode mode) {
  Close();
  buffer_ = __gnu_cxx::stdio_filebuf<char>(fd, mode);
  // The buffer did not take fd, so it is closed here rather than leaked.
  if (!IsOpen()) ::close(fd);
  clear();
}

bool DescriptorStream::Close() {
  if (!IsOpen()) return true;
  errno = 0;
  return buffer_.close() != nullptr;
}

bool DescriptorStream::CloseAndCut(uintmax_t length) {
  if (!IsOpen()) {
    errno = EBADF;
    return false;
  }
  // The duplicate outlives Close, so the cut comes after the last flush.
  const int fd = ::dup(buffer_.fd());
  Close();
  if (fd < 0) return false;
  const bool cut = ::ftruncate(fd, static_cast<off_t>(length)) == 0;
  const int error = errno;
  ::close(fd);
  errno = error;
  return cut;
}

}  // namespace varokin
