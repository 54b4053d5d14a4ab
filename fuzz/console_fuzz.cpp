// Fuzzes the console answers: the menu, the opening questions (with the
// file name prompts), the parameter dialogue and the matrix file name. The
// input is the whole of standard input; the questions run without the
// stages of the set they describe, and must end cleanly whatever they read.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  varokin::fuzz::RunQuestionsOn(std::string(reinterpret_cast<const char*>(data), size));
  return 0;
}
