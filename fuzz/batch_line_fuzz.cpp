// Fuzzes the token reader, the batch-line decoder and the checks of a set:
// any line either becomes a valid set or ends with its message.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "control/batch_file.h"
#include "control/program_end.h"
#include "fuzz_support.h"
#include "io/batch_line_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace varokin;
  fuzz::EnterScratchDirectory();
  const std::string line(reinterpret_cast<const char*>(data), size);
  std::istringstream in;
  std::ostringstream out;
  Console console(in, out);
  RunState state(console, [] { return 0; });
  const BatchLine tokens = ScanTokens(line);
  if (tokens.status != BatchLine::Tokens) return 0;
  try {
    ApplyBatchLine(state, tokens.tokens);
  } catch (const ProgramEnd&) {
  }
  return 0;
}
