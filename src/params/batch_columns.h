// The 35 columns of a batch file bound to the fields of a settings record,
// in batch order, as the batch and table readers fill them: each column's
// name, how a fixed-width batch file reads it (integer Iw, real Fw.d with
// implied decimals, keyword text Aw) and the field it fills. The columns
// are those of the parameter column table (params/parameter_columns).
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "base/run_parameters.h"
#include "params/parameter_columns.h"

namespace varokin {

struct BatchColumn {
  enum Kind { Int, Real, Text };  // the order of the field's alternatives
  std::string_view name;
  BatchField field;
  int width;
  int decimals = 0;   // reals
  size_t length = 0;  // texts: field length
  Kind kind() const { return static_cast<Kind>(field.index()); }
};

constexpr size_t kBatchColumns = 35;

// The columns in batch order, bound to the fields of p.
std::vector<BatchColumn> BatchColumns(RunParameters& p);

// Reads one batch token into its column's field by the fixed-width rules;
// false (and the field unchanged) when the token is unreadable.
bool DecodeBatchToken(const BatchColumn& column, std::string_view token);

}  // namespace varokin
