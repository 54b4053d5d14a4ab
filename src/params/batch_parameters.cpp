// Reading a fixed-width batch file into parameter sets ahead of a run: every
// line decoded, checked and completed as the batch file reading does it, so
// that a short line keeps exactly the values the run would keep; with the
// warnings a scripted run gives on what users trip over.
#include <algorithm>

#include "base/run_settings.h"
#include "io/batch_line_reader.h"
#include "io/shown_text.h"
#include "io/text_field.h"
#include "params/batch_columns.h"
#include "params/column_text.h"
#include "params/parameter_sets.h"
#include "params/set_warnings.h"
#include "params/settings_checks.h"

namespace varokin {

namespace {

// The lines of text without line ends (LF or CR LF), a leading byte-order
// mark dropped.
std::vector<std::string_view> Lines(std::string_view text) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

// A real column's token without a decimal point among the characters read
// takes implied decimals.
bool HasImpliedDecimals(const BatchColumn& column, const std::string& token, float value) {
  if (column.kind() != BatchColumn::Real || value == 0.0f) return false;
  return token.substr(0, static_cast<size_t>(column.width)).find('.') == std::string::npos;
}

// The warning about a real column's token (as shown) that takes implied
// decimals and so reads as value.
std::string ImpliedDecimalsWarning(const std::string& where, const BatchColumn& column, const std::string& token,
                                   float value) {
  return where + ", column " + std::string(column.name) + ": '" + token + "' has no decimal point and reads as " +
         RealText(value) + " (" + std::to_string(column.decimals) + " implied decimals); write " + token + ".0 for " +
         token;
}

void WarnAboutLine(std::vector<std::string>& warnings, const std::string& where, const std::vector<std::string>& tokens,
                   const std::vector<BatchColumn>& columns) {
  const size_t given = std::min(tokens.size(), kBatchColumns);
  for (size_t k = 0; k < given; ++k) {
    const BatchColumn& column = columns[k];
    const std::string token = ShownText(TrimmedRight(tokens[k]));
    const float value = column.kind() == BatchColumn::Real ? *std::get<float*>(column.field) : 0.0f;
    if (HasImpliedDecimals(column, token, value))
      warnings.push_back(ImpliedDecimalsWarning(where, column, token, value));
  }
  if (given < kBatchColumns) {
    std::string kept;
    for (size_t k = given; k < kBatchColumns; ++k) kept += (k > given ? ", " : "") + std::string(columns[k].name);
    warnings.push_back(where + ": " + std::to_string(given) + " of 35 columns; " + kept +
                       (given + 1 == kBatchColumns ? " keeps its value" : " keep their values") +
                       " from the line before");
  }
}

// The value of column k that a check refuses, as the line gives it (one of
// its first given tokens) or as an earlier line left it.
std::string RefusedValue(const BatchLine& line, const std::vector<BatchColumn>& columns, size_t k, size_t given) {
  if (k < given) return "'" + ShownText(TrimmedRight(line.tokens[k])) + "'";
  return "'" + ShownText(ColumnText(columns[k])) + "' (kept from an earlier line)";
}

}  // namespace

ParameterSets ReadBatchParameters(std::string_view name, std::string_view text, bool fileSource) {
  ParameterSets out;
  const std::string file(name);
  const std::vector<std::string_view> lines = Lines(text);
  if (lines.empty()) {
    out.error = FileProblem(file + ": the file is empty (a batch file starts with a header line)");
    return out;
  }
  RunParameters inForce;  // the values a run has in force when it reads the next line
  for (size_t n = 1; n < lines.size(); ++n) {
    const std::string where = file + " line " + std::to_string(n + 1);
    const BatchLine line = ScanTokens(lines[n]);
    if (line.status == BatchLine::EndOfInput) {  // a line without a value ends the batch
      const bool setsAfter = std::any_of(lines.begin() + 2, lines.end(), [](std::string_view later) {
        return ScanTokens(later).status != BatchLine::EndOfInput;
      });
      if (n == 1 && lines.size() > 2 && setsAfter)
        out.error = FileProblem(file +
                                ": line 2 is blank, and a blank line ends a batch file, so it has no parameter "
                                "set (one set per line follows the header line)");
      break;
    }
    if (line.status != BatchLine::Tokens) {
      out.error =
          FileProblem(where + ": more than " + std::to_string(kMaxTokens) + " values (a batch line has 35 columns)");
      return out;
    }
    std::vector<BatchColumn> columns = BatchColumns(inForce);
    const size_t given = std::min(line.tokens.size(), kBatchColumns);
    for (size_t k = 0; k < given; ++k) {
      if (!DecodeBatchToken(columns[k], line.tokens[k])) {
        out.error = FileProblem(where + ", column " + std::string(columns[k].name) + ": '" +
                                ShownText(TrimmedRight(line.tokens[k])) + "' " +
                                (columns[k].kind() == BatchColumn::Int ? "is not a whole number" : "is not a number"));
        return out;
      }
    }
    WarnAboutLine(out.warnings, where, line.tokens, columns);
    if (line.tokens.size() >= kBatchColumns) WarnAboutDispersal(out.warnings, where, inForce);
    RunParameters checked = inForce;
    if (const auto problem = PrepareAndCheck(checked)) {
      size_t k = 0;
      while (k < kBatchColumns && columns[k].name != problem->column) ++k;
      out.error = FileProblem(where + ", column " + std::string(problem->column) + ": " +
                              RefusedValue(line, columns, k, given) + " " + problem->allowed);
      return out;
    }
    out.sets.push_back(ParameterSet{static_cast<int32_t>(out.sets.size() + 1), {}, inForce});
    // The derived values overwrite the entered ones, and a later short line
    // keeps them.
    RunSettings derived = DeriveSettings(checked, 0, true);
    if (fileSource) derived.Species = 1;  // the run takes the species number from the distribution file
    inForce = derived;
  }
  if (out.sets.empty() && !out.error)
    out.error = FileProblem(file + ": the batch file has no parameter set (one set per line follows the header line)");
  return out;
}

}  // namespace varokin
