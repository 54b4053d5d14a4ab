// Values of parameter sets as text that reads back to the same value: the
// shortest decimal form of a single-precision real ("0.01", "1e-07"), an
// integer as digits, a keyword without its padding.
#pragma once

#include <string>

#include "params/batch_columns.h"

namespace varokin {

std::string RealText(float value);

// The value a column's field holds.
std::string ColumnText(const BatchColumn& column);

}  // namespace varokin
