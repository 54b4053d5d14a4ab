// A CSV table read back by its header: one map of column name to field per
// row, with typed accessors that fail the test on a field that does not
// read as its type.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace varokin::testing {

class TableRow {
 public:
  explicit TableRow(std::map<std::string, std::string> fields) : fields_(std::move(fields)) {}
  const std::string& Text(const std::string& column) const;
  int64_t Integer(const std::string& column) const;
  float Real(const std::string& column) const;
  double Double(const std::string& column) const;
  bool Empty(const std::string& column) const { return Text(column).empty(); }

 private:
  std::map<std::string, std::string> fields_;
};

struct Table {
  std::vector<std::string> header;
  std::vector<TableRow> rows;
};

// Fails the test (and returns an empty table) when the text is not well
// formed or a row does not have one field per column.
Table ReadTable(const std::string& csv);

}  // namespace varokin::testing
