// Fuzzes the mainland matrix reader and its whole-file check. The first
// byte gives the grid side (1 to 64); the rest is the matrix file. The check
// either names a problem or passes, and a matrix that passes reads in full:
// every capacity at least 0, no failure.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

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
  InputFile whole;
  if (!whole.Open("matrix.txt")) std::abort();
  const std::optional<std::string> problem = MainlandMatrixProblem(whole, state.settings.Areal);
  if (problem && (problem->empty() || problem->find('\n') != std::string::npos)) std::abort();
  try {
    ReadMainlandMatrix(state.settings.Areal, state.console, state.inputs.matrix, state.mainland);
  } catch (const Failure&) {
    if (!problem) std::abort();  // a matrix that passed its check must read
    return 0;
  }
  const MainlandMatrix& matrix = state.mainland;
  if (!matrix.MainlandLoaded ||
      matrix.values.size() != static_cast<size_t>(matrix.areal) * static_cast<size_t>(matrix.areal))
    std::abort();
  if (!problem && std::any_of(matrix.values.begin(), matrix.values.end(), [](int32_t value) { return value < 0; }))
    std::abort();
  return 0;
}
