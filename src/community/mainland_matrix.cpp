/*
 * Loads the square matrix of cell capacities and, separately, explains why such a file would not
 * serve a grid. The loader is lenient: short rows and unreadable values leave zeros behind. The
 * check reports the first of these as a problem, using the same field width for a value so that
 * its verdict matches what loading would do. Both read forward from the file's current position
 * and neither rewinds, so each must be given a file standing at its heading line.
 */
#include "community/mainland_matrix.h"

#include <optional>

#include "community/memory_budget.h"
#include "community/token_lines.h"
#include "io/field_format.h"
#include "io/field_read.h"
#include "io/text_field.h"

namespace varokin {

namespace {

constexpr int kCapacityWidth = 12;  // characters read of each value

// Reads the values of one matrix row from its tokens; false when a value
// cannot be read (the rest of the row then stays 0).
bool ReadMatrixRow(const std::vector<std::string>& tokens, int32_t areal, int32_t* row) {
  // Values are stored as they are read, so a failure keeps those before it: with areal 4, the row
  // "1 2 x 4" leaves 1 2 0 0. Tokens beyond areal are ignored.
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
  // The size is computed in doubles because the product of two 32-bit sides can exceed 32 bits.
  // Areal 20000 asks for 1.6e9 bytes, and a refusal comes before matrix is changed.
  MemoryBudget(PhysicalMemoryBytes())
      .Take(static_cast<double>(areal) * static_cast<double>(areal) * sizeof(int32_t),
            "the mainland matrix: Areal " + std::to_string(areal));
  matrix.areal = areal;
  // Short and unreadable rows rely on this zero fill, which also removes the values of an earlier
  // load.
  matrix.values.assign(static_cast<size_t>(areal) * static_cast<size_t>(areal), 0);

  std::string firstLine;
  file.ReadLine(firstLine);  // a heading; an empty file ends at the first row
  for (int32_t r = 1; r <= areal; ++r) {
    const std::vector<std::string> tokens = ReadTokensOrEnd(file).tokens;
    int32_t* row = &matrix.values[static_cast<size_t>(r - 1) * static_cast<size_t>(areal)];
    // The line has been consumed already, so skipping the echo doesn't shift the rows that follow.
    if (!ReadMatrixRow(tokens, areal, row)) continue;
    std::string echo;
    for (int32_t k = 0; k < areal; ++k) echo += I(row[k], 9) + X(1);
    console.Line(echo);
  }
  // Set last, so a failure thrown while reading rows doesn't mark the matrix as loaded.
  matrix.MainlandLoaded = true;
}

namespace {

std::string GridSide(int32_t areal) {
  return "the grid has " + std::to_string(areal) + " (Areal " + std::to_string(areal) + ")";
}

std::string Rows(int32_t rows) { return std::to_string(rows) + (rows == 1 ? " row" : " rows"); }

// The problem of matrix row r (from 1), the text of line r + 1 of the file.
std::optional<std::string> RowProblem(const std::string& line, int32_t r, int32_t areal) {
  const std::string at = "line " + std::to_string(r + 1) + ": ";
  const BatchLine row = ScanTokens(line);
  if (row.status == BatchLine::EndOfInput)
    return at + "the line is blank, which ends the matrix after " + Rows(r - 1) + " where " + GridSide(areal);
  if (row.status == BatchLine::TooManyTokens)
    return at + "more than " + std::to_string(kMaxTokens) + " values; a row is read as at most " +
           std::to_string(kMaxTokens) + " values within its first " + std::to_string(kColumnsRead) + " characters";
  // Only too few values are a problem here; extra ones pass, because loading ignores them too.
  if (row.tokens.size() < static_cast<size_t>(areal)) {
    std::string problem = at + std::to_string(row.tokens.size()) + (row.tokens.size() == 1 ? " value" : " values") +
                          " where the grid has " + std::to_string(areal) + " columns (Areal " + std::to_string(areal) +
                          ")";
    // Values past the column limit are not counted, so a long line can look short. The addition
    // tells the user why the count may differ from what they see in the file.
    if (line.size() > kColumnsRead)
      problem += "; only the first " + std::to_string(kColumnsRead) + " characters of a row are read";
    return problem;
  }
  for (size_t k = 0; k < static_cast<size_t>(areal); ++k) {
    const std::string token(TrimmedRight(row.tokens[k]));
    std::string value = at;
    value += "value " + std::to_string(k + 1) + " '" + token + "' ";
    // The length is tested before the conversion, which looks at no more than 12 characters. A
    // 13-digit number would otherwise be judged by its first 12 digits.
    if (token.size() > static_cast<size_t>(kCapacityWidth))
      return value + "is longer than the " + std::to_string(kCapacityWidth) + " characters read of a capacity";
    const std::optional<int32_t> capacity = ReadIntField(token, kCapacityWidth);
    if (!capacity) return value + "is not a whole number";
    if (*capacity < 0) return value + "is below 0 (a capacity is a number of individuals)";
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> MainlandMatrixProblem(InputFile& file, int32_t areal) {
  std::string line;
  if (!file.ReadLine(line))
    return std::string(
        "the file is empty (a matrix file holds a heading line, then one row of capacities per grid row)");
  for (int32_t r = 1; r <= areal; ++r) {
    if (!file.ReadLine(line))
      return "line " + std::to_string(r + 1) + ": the file ends after " + Rows(r - 1) + " of capacities where " +
             GridSide(areal);
    if (std::optional<std::string> problem = RowProblem(line, r, areal)) return problem;
  }
  return std::nullopt;
}

}  // namespace varokin
