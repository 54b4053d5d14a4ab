/*
 * Takes characters straight from the stream's buffer, so a line of any length is consumed whole
 * while only its first part is stored.
 */
#include "io/bounded_line.h"

namespace varokin {

bool ReadBoundedLine(std::istream& in, size_t kept, std::string& line) {
  using Traits = std::char_traits<char>;
  line.clear();
  if (!in.good()) return false;
  std::streambuf& buffer = *in.rdbuf();
  Traits::int_type c = buffer.sbumpc();
  if (Traits::eq_int_type(c, Traits::eof())) {
    in.setstate(std::ios::eofbit);
    return false;
  }
  size_t length = 0;
  Traits::int_type last = c;
  for (; !Traits::eq_int_type(c, Traits::eof()) && c != '\n'; c = buffer.sbumpc()) {
    if (length < kept) line += Traits::to_char_type(c);
    ++length;
    last = c;
  }
  // A carriage return beyond the kept part was never stored, so nothing is popped then.
  if (last == '\r' && length <= kept) line.pop_back();
  return true;
}

}  // namespace varokin
