// A settings record with a different value in every column of a parameter
// set, so that a writer that leaves a column out, moves it or shows another
// column's value in its place changes its text.
#pragma once

#include "base/run_settings.h"

namespace varokin::testing {

// The 35 batch columns, DispSD and the fields of the assemblage line, each
// its own value (minD a count: 2 per cell of the 11 x 11 grid).
RunSettings DistinctSettings();

}  // namespace varokin::testing
