// A stream on a file the program opened itself, with the flags it chose (no
// symbolic link followed, created exclusively): the standard library's own
// file buffer, so that it buffers and writes exactly as std::ofstream does.
#pragma once

#include <cstdint>
#include <ext/stdio_filebuf.h>
#include <ostream>
#include <utility>

namespace varokin {

class DescriptorStream : public std::ostream {
 public:
  DescriptorStream() : std::ostream(nullptr) { rdbuf(&buffer_); }
  DescriptorStream(const DescriptorStream&) = delete;
  DescriptorStream& operator=(const DescriptorStream&) = delete;
  // Moved as std::ofstream is: the file goes with the stream, its state too.
  DescriptorStream(DescriptorStream&& other) noexcept : std::ostream(nullptr), buffer_(std::move(other.buffer_)) {
    std::basic_ios<char>::move(other);
    set_rdbuf(&buffer_);
  }
  DescriptorStream& operator=(DescriptorStream&&) = delete;

  // Takes the open descriptor fd, closed with the stream; mode: out, or
  // in | out for a file added to (the stream then stands at its start).
  void Attach(int fd, std::ios::openmode mode);
  bool IsOpen() const { return buffer_.is_open(); }
  // Writes out what is buffered and closes the file; false, with errno
  // set, when the last writes fail.
  bool Close();
  // Closes the file as Close does, then cuts it to length bytes (whatever
  // the last writes left); false, with errno set, when it cannot be cut.
  bool CloseAndCut(uintmax_t length);

 private:
  __gnu_cxx::stdio_filebuf<char> buffer_;
};

}  // namespace varokin
