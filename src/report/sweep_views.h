// The view across sets: one summary row per set and replicate (its
// parameters and what it came to), and the parameters that vary between
// the sets, against which the sweep plots draw the outcomes.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "report/run_tables.h"

namespace varokin {

struct SweepParameter {
  std::string column;   // the sets table's column
  std::string unit;     // empty where none applies
  bool numeric = true;  // false: a keyword, drawn as categories
};

struct SweepViews {
  nlohmann::json summary = nlohmann::json::array();  // rows: set, replicate, label, parameters, outcomes
  std::vector<SweepParameter> varying;               // parameters whose values differ between sets
  int64_t replicatesPerSet = 1;                      // the most replicates any set has
};

// The outcomes of a row: species_richness and fisher_alpha of the whole grid,
// sar_z the exponent of the power species–area fit of the largest sample size
// (null when no fit could be made).
SweepViews BuildSweepViews(const RunTables& tables);

}  // namespace varokin
