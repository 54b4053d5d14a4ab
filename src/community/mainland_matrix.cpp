#include "community/mainland_matrix.h"

#include <optional>

#include "community/memory_budget.h"
#include "community/token_lines.h"
#include "io/field_format.h"
#include "io/field_read.h"

namespace varokin {

namespace {

constexpr int kCapacityWidth = 12;  // characters read of each value

// Reads the values of one matrix row from its tokens; false when a value
// cannot be read (the rest of the row then stays 0).
bool ReadMatrixRow(const std::vector<std::string>& tokens, int32_t areal, int32_t* row) {
  for (int32_t k = 1; k <= areal; ++k) {
    if (static_cast<size_t>(k) > tokens.size()) return true;  // missing values read as 0
    const std::optional<int32_t> value = ReadIntField(tokens[static_cast<size_t>(k - 1)], kCapacityWidth);
    if (!value) return false;
    row[k - 1] = *value;
  }
  return true;
}

}  // namespace

void ReadMainlandMatrix(int32_t areal, Console& console, InputFile& file, MainlandMatrix& matrix) {
  MemoryBudget(PhysicalMemoryBytes())
      .Take(static_cast<double>(areal) * static_cast<double>(areal) * sizeof(int32_t),
            "the mainland matrix: Areal " + std::to_string(areal));
  matrix.areal = areal;
  matrix.values.assign(static_cast<size_t>(areal) * static_cast<size_t>(areal), 0);

  std::string firstLine;
  file.ReadLine(firstLine);  // a heading; an empty file ends at the first row
  for (int32_t r = 1; r <= areal; ++r) {
    const std::vector<std::string> tokens = ReadTokensOrEnd(file).tokens;
    int32_t* row = &matrix.values[static_cast<size_t>(r - 1) * static_cast<size_t>(areal)];
    if (!ReadMatrixRow(tokens, areal, row)) continue;
    std::string echo;
    for (int32_t k = 0; k < areal; ++k) echo += I(row[k], 9) + X(1);
    console.Line(echo);
  }
  matrix.MainlandLoaded = true;
}

}  // namespace varokin
