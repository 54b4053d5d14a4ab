// The checks a parameter set passes before it runs, in the batch file's
// order, with what each column allows, for the messages of scripted runs
// ("column Method: 'lni' is not one of seq, dep, ind, oct, lin, all").
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/run_settings.h"

namespace varokin {

struct SettingsProblem {
  std::string_view column;  // the batch column name
  std::string allowed;      // what the value is not, e.g. "is not within 0 to 1"
};

// The first failed check, or nothing. Like the batch file's checks, it clamps
// the fractal dimension of an "rmd" habitat to 2 .. 3 on the way; the grid
// side must already be rescaled. A given DispSD must be above 0.
std::optional<SettingsProblem> CheckSettings(RunSettings& p);

// A set as a batch line or a table row gives it, checked as the batch file
// checks it: with FracM blanked without habitat and the grid side of an
// "rmd" habitat rescaled first (both in p).
std::optional<SettingsProblem> PrepareAndCheck(RunSettings& p);

// "is not one of a, b, c" for the keywords of column.
std::string NotOneOf(std::string_view column);

}  // namespace varokin
