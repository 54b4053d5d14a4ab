// The 35 columns of a parameter set: their names (the batch header's), how a
// fixed-width batch file reads each (integer Iw, real Fw.d with implied
// decimals, text Aw), and the field of the settings record each fills.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "base/run_settings.h"

namespace varokin {

struct BatchColumn {
  enum Kind { Int, Real, Text };
  std::string_view name;
  Kind kind;
  int width;
  int decimals;   // Real
  size_t length;  // Text: field length
  void* field;
};

constexpr size_t kBatchColumns = 35;

// The columns in batch order, bound to the fields of p.
std::vector<BatchColumn> BatchColumns(RunSettings& p);

// Reads one batch token into its column's field by the fixed-width rules;
// false (and the field unchanged) when the token is unreadable.
bool DecodeBatchToken(const BatchColumn& column, std::string_view token);

}  // namespace varokin
