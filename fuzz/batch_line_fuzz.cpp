// Fuzzes the token reader, the batch-line decoder and the checks of a set:
// any line either becomes a valid set without a NaN or ends with its
// message.
#include <cstddef>
#include <cstdint>
#include <string>

#include "console/batch_file.h"
#include "fuzz_support.h"
#include "io/batch_line_reader.h"
#include "io/failure.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace varokin;
  fuzz::ReaderState reader;
  const BatchLine line = ScanTokens(std::string(reinterpret_cast<const char*>(data), size));
  if (line.status != BatchLine::Tokens) return 0;
  RunState& state = reader.state;
  try {
    fuzz::RequireNoNaN(ApplyBatchLine(state.console, state.clock, state.files.succession, state.parameters, line, 1));
  } catch (const Failure&) {
    return 0;
  }
  return 0;
}
