#include "results/parameter_header.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "io/field_format.h"
#include "params/parameter_columns.h"

namespace varokin {

namespace {

// The columns the header shows in a pair of lines, from left to right.
std::vector<const ParameterColumn*> ColumnsOfPair(int pair) {
  std::vector<const ParameterColumn*> columns;
  for (const ParameterColumn& column : ParameterColumns()) {
    if (column.header.pair == pair) columns.push_back(&column);
  }
  std::sort(columns.begin(), columns.end(),
            [](const ParameterColumn* a, const ParameterColumn* b) { return a->header.end < b->header.end; });
  return columns;
}

std::string ValueField(const ParameterColumn& column, const RunSettings& p) {
  const HeaderPlace& place = column.header;
  const ParameterValue value = column.Shown(place.view, p);
  if (const int32_t* integer = std::get_if<int32_t>(&value)) return I(*integer, place.width);
  if (const float* real = std::get_if<float>(&value)) return F(*real, place.width, place.decimals);
  return A(std::get<std::string_view>(value), place.width);
}

// Adds field to line so that it ends in column end.
void EndingIn(std::string& line, int end, const std::string& field) {
  const int start = end - static_cast<int>(field.size());
  if (start < static_cast<int>(line.size())) throw std::logic_error("parameter header fields overlap");
  line += X(start - static_cast<int>(line.size())) + field;
}

}  // namespace

void WriteParameterHeader(ResultFile& file, const RunSettings& settings, std::optional<int32_t> replicate) {
  static const std::vector<const ParameterColumn*> pairs[] = {ColumnsOfPair(1), ColumnsOfPair(2)};
  for (int pair = 1; pair <= 2; ++pair) {
    std::string labels, values;
    for (const ParameterColumn* column : pairs[pair - 1]) {
      EndingIn(labels, column->header.end, std::string(column->header.label));
      EndingIn(values, column->header.end, ValueField(*column, settings));
    }
    // The fields of the first two lines are each followed by a blank, the
    // replicate's too.
    if (pair == 1) {
      labels += X(1) + (replicate ? A("Replic", 7) + X(1) : "");
      values += X(1) + (replicate ? I(*replicate, 7) + X(1) : "");
    }
    file.Line(labels);
    file.Line(values);
  }
}

}  // namespace varokin
