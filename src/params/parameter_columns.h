// The one table of the columns of a parameter set: the 35 columns of a batch
// file in batch order, then DispSD (parameter tables only) and the fields of
// the distribution's assemblage line. For each: its name, how a fixed-width
// batch file reads it, where the parameter header shows it and its columns
// in the sets table. The batch reading, the parameter header, the tables'
// schema and the table recorder all take their columns from here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "base/run_parameters.h"

namespace varokin {

// Which value of a column is shown: as the parameter file gives it, as the
// set runs with it (after the derived values), or per cell of the grid (minD,
// a count for the whole grid once derived).
enum class ColumnView { asGiven, inForce, perCell };

// How a fixed-width batch file reads a column: Iw, Fw.d (implied decimals)
// or Aw into a keyword field of the given length.
struct BatchFormat {
  int width = 0;  // 0: not a batch column
  int decimals = 0;
  size_t length = 0;
};

// Where the parameter header shows a column: in its first or second pair of
// lines, label and value both ending in column `end` (from 1); the value as
// Iw, Fw.d or Aw by the column's kind.
struct HeaderPlace {
  int pair = 0;  // 1: lines 1 and 2, 2: lines 3 and 4; 0: not in the header
  int end = 0;
  std::string_view label;
  int width = 0;
  int decimals = 0;
  ColumnView view = ColumnView::inForce;
};

// A column of the sets table that shows a parameter.
struct SetsColumn {
  ColumnView view;
  std::string_view name;  // snake_case, with the unit where one applies
  std::string_view unit;  // empty where no unit applies
  std::string_view description;
};

// A column's value in a settings record: an integer, a real, a text (a
// keyword column's padded text as set) or a real that may be missing.
using ParameterValue = std::variant<int32_t, float, std::string_view, std::optional<float>>;

// A batch column's field in a record: read into by the batch and table
// readers, through the keyword's setter for texts.
struct KeywordField {
  std::function<void(const std::string&)> set;
  std::function<const std::string&()> text;
  std::vector<std::string_view> keywords;
};
using BatchField = std::variant<int32_t*, float*, KeywordField>;

struct ParameterColumn {
  enum Kind { Int, Real, Text, OptionalReal };  // the order of ParameterValue's alternatives
  std::string_view name;                        // the batch header's name, or the field's
  Kind kind;
  BatchFormat batch;
  HeaderPlace header;
  std::vector<SetsColumn> sets;  // at least one, in table order
  ParameterValue (*value)(const RunParameters&);
  BatchField (*bind)(RunParameters&);  // batch columns only

  // The value shown in view, taken from record (the record as given for
  // asGiven, the record in force otherwise).
  ParameterValue Shown(ColumnView view, const RunParameters& record) const;
};

// Every column: the 35 batch columns first, in batch order.
std::span<const ParameterColumn> ParameterColumns();

}  // namespace varokin
