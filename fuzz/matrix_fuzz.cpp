// Fuzzes the mainland matrix reader. The first byte gives the grid side
// (1 to 64); the rest is the matrix file. The read either fills the matrix
// or fails.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "community/mainland_matrix.h"
#include "fuzz_support.h"
#include "io/failure.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace varokin;
  if (size == 0) return 0;
  fuzz::ReaderState reader;
  RunState& state = reader.state;
  state.settings.Areal = 1 + data[0] % 64;
  fuzz::OpenAsInputFile(state.inputs.matrix, "matrix.txt", data + 1, size - 1);
  try {
    ReadMainlandMatrix(state.settings.Areal, state.console, state.inputs.matrix, state.mainland);
  } catch (const Failure&) {
    return 0;
  }
  const MainlandMatrix& matrix = state.mainland;
  if (!matrix.MainlandLoaded ||
      matrix.values.size() != static_cast<size_t>(matrix.areal) * static_cast<size_t>(matrix.areal))
    std::abort();
  return 0;
}
