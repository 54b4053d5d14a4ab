#include "params/parameter_table_text.h"

#include "params/batch_columns.h"
#include "params/column_text.h"

namespace varokin {

namespace {

// A field in double quotes when it holds a comma, a quote, a line end or an
// outer blank; quotes doubled.
std::string CsvField(const std::string& text) {
  const bool plain =
      text.find_first_of(",\"\r\n") == std::string::npos && !text.empty() && text.front() != ' ' && text.back() != ' ';
  if (plain) return text;
  std::string quoted = "\"";
  for (char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}

}  // namespace

std::string ParameterTableText(const std::vector<ParameterSet>& sets) {
  std::string text;
  RunParameters names;
  for (const BatchColumn& column : BatchColumns(names)) text += (text.empty() ? "" : ",") + std::string(column.name);
  text += '\n';
  for (const ParameterSet& set : sets) {
    RunParameters parameters = set.parameters;
    std::string row;
    for (const BatchColumn& column : BatchColumns(parameters)) {
      std::string value = ColumnText(column);
      // A blank FracM is kept only together with AreaHet 0, which blanks it
      // again at run time: any word reads the same.
      if (value.empty() && column.name == "FracM") value = "none";
      row += (row.empty() ? "" : ",") + CsvField(value);
    }
    text += row + '\n';
  }
  return text;
}

}  // namespace varokin
