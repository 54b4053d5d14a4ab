#include "params/parameter_table_text.h"

#include <algorithm>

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
  const bool labels = std::any_of(sets.begin(), sets.end(), [](const ParameterSet& set) { return !set.label.empty(); });
  const bool dispSD =
      std::any_of(sets.begin(), sets.end(), [](const ParameterSet& set) { return set.parameters.DispSD.has_value(); });
  const auto line = [](const std::vector<std::string>& fields) {
    std::string text;
    for (const std::string& field : fields) text += (text.empty() ? "" : ",") + field;
    return text + '\n';
  };
  std::vector<std::string> header;
  if (labels) header.emplace_back("label");
  RunParameters names;
  for (const BatchColumn& column : BatchColumns(names)) header.emplace_back(column.name);
  if (dispSD) header.emplace_back("DispSD");
  std::string text = line(header);
  for (const ParameterSet& set : sets) {
    RunParameters parameters = set.parameters;
    std::vector<std::string> row;
    if (labels) row.push_back(CsvField(set.label));
    for (const BatchColumn& column : BatchColumns(parameters)) {
      std::string value = ColumnText(column);
      // A blank FracM is kept only together with AreaHet 0, which blanks it
      // again at run time: any word reads the same.
      if (value.empty() && column.name == "FracM") value = "none";
      row.push_back(CsvField(value));
    }
    if (dispSD) row.push_back(parameters.DispSD ? RealText(*parameters.DispSD) : std::string());
    text += line(row);
  }
  return text;
}

}  // namespace varokin
