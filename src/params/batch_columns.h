// The 35 columns of a parameter set: their names (the batch header's), how a
// fixed-width batch file reads each (integer Iw, real Fw.d with implied
// decimals, keyword text Aw), and the field of the settings record each fills.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "base/run_settings.h"

namespace varokin {

// A keyword column's field: set from its padded text, its text as set, and
// the keywords it names.
struct KeywordField {
  std::function<void(std::string)> set;
  std::function<const std::string&()> text;
  std::vector<std::string_view> keywords;
};

struct BatchColumn {
  enum Kind { Int, Real, Text };  // the order of the field's alternatives
  std::string_view name;
  std::variant<int32_t*, float*, KeywordField> field;
  int width;
  int decimals = 0;   // reals
  size_t length = 0;  // texts: field length
  Kind kind() const { return static_cast<Kind>(field.index()); }
};

constexpr size_t kBatchColumns = 35;

// The columns in batch order, bound to the fields of p.
std::vector<BatchColumn> BatchColumns(RunSettings& p);

// Reads one batch token into its column's field by the fixed-width rules;
// false (and the field unchanged) when the token is unreadable.
bool DecodeBatchToken(const BatchColumn& column, std::string_view token);

}  // namespace varokin
