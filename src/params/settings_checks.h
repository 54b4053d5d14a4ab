// The checks a parameter set passes before it runs, in the batch file's
// order, with what each column allows, for the messages of scripted runs
// ("column Method: 'lni' is not one of seq, dep, ind, oct, lin, all").
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/run_parameters.h"

namespace varokin {

constexpr float kSmallestDispSD = 0.5f;
constexpr int32_t kSmallestSide = 1;  // a grid of one cell
constexpr float kDispSDPerSide = 10.0f;

struct SettingsProblem {
  std::string_view column;  // the batch column name
  std::string allowed;      // what the value is not, e.g. "is not within 0 to 1"
  std::string message;      // the batch file's message, e.g. " Error while reading area:  25"
};

// The first failed check of the columns up to the study (Succ), or nothing;
// the grid side must already be rescaled. No check after Scale1 reads it, so
// an "rmd" habitat's dimension is clamped to 2 .. 3 once the checks pass.
std::optional<SettingsProblem> CheckColumnsUpToStudy(const RunParameters& p);
// The first failed check of the speciation mode and the dispersal.
std::optional<SettingsProblem> CheckSpeciationAndDispersal(const RunParameters& p);

// Both of the above, and a given DispSD lies within 0.5 and 10 x the grid
// side (a DispSD has no batch message: only a table row gives one).
std::optional<SettingsProblem> CheckSettings(const RunParameters& p);

// A set as a batch line or a table row gives it, checked as the batch file
// checks it: with FracM blanked without habitat and the grid side of an
// "rmd" habitat rescaled first, and its dimension clamped once the checks
// pass (all in p). A side below one cell is named first, and a problem of a
// rescaled side says what side was given.
std::optional<SettingsProblem> PrepareAndCheck(RunParameters& p);

// "is not one of a, b, c" for the keywords of column.
std::string NotOneOf(std::string_view column);

}  // namespace varokin
