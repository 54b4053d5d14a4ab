// The view across sets: one summary row per set and replicate (its
// parameters and what it came to), the measures after the dynamics that the
// overview plots, in long form per set and replicate and as replicate means
// with their spread, and the parameters that vary between the sets, with
// the axis and colour each is drawn with.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "report/run_tables.h"

namespace varokin {

// A measure the overview can plot: a column of one row of the community
// table (or the species-area exponent, with an empty community).
struct OverviewMeasure {
  const char* id;
  const char* community;  // the community table's row; empty: the species-area exponent z
  const char* column;
  const char* title;  // the measure with the community and moment it describes
};

// The measures, in the order the overview's menu offers them.
std::span<const OverviewMeasure> OverviewMeasures();

struct SweepParameter {
  std::string column;   // the sets table's column
  std::string unit;     // empty where none applies
  bool numeric = true;  // false: a keyword, drawn as categories
  // The scale of its axis: log for positive values spanning more than a
  // decade, symlog when such values come with 0, else linear.
  std::string scale = "linear";
  double symlogConstant = 1.0;  // the smallest positive value, for symlog
  size_t distinct = 0;          // values it takes
};

struct SweepViews {
  nlohmann::json summary = nlohmann::json::array();  // rows: set, replicate, label, parameters, outcomes
  nlohmann::json points = nlohmann::json::array();   // rows: set, replicate, label, measure, value, parameters
  nlohmann::json means = nlohmann::json::array();    // rows: set, label, measure, mean, sd, low, high, min, max,
                                                     // replicates, parameters
  std::vector<SweepParameter> varying;               // parameters whose values differ between sets
  int64_t replicatesPerSet = 1;                      // the most replicates any set has
};

// summary's outcomes: the whole grid's species, Fisher's alpha and theta
// estimate after the dynamics, the total sample's species, sar_z (the
// exponent of the power species–area fit of the largest sample size, null
// when no fit could be made) and the richness verdict.
SweepViews BuildSweepViews(const RunTables& tables);

}  // namespace varokin
