// Fuzzes every console answer: the menu, the opening questions and the
// parameter dialogue. The input is the whole of standard input; the program
// must end cleanly whatever it reads.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  varokin::fuzz::RunWholeProgram(std::string(reinterpret_cast<const char*>(data), size), {});
  return 0;
}
