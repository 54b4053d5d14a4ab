// The report's plots as Vega-Lite chart descriptions. A description names its
// data (data: {name: ...}) instead of holding it: the page hands it the
// chosen set's datasets (set plots) or the summary of all sets (sweep plots).
// Each layer has a name, so the drawn marks can be found by it
// (NAME_marks in the Vega view).
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "report/sweep_views.h"

namespace varokin {

// The plots of one set: an array of {id, title, needs, spec}, where needs
// names the dataset without whose rows the plot is left out for a set.
nlohmann::json SetPlotSpecs(int64_t replicatesPerSet);

// The sweep plot of one varying parameter: the richness, Fisher's alpha and
// the species–area exponent of every set and replicate against it, with
// their mean once sets have replicates.
nlohmann::json SweepPlotSpec(const SweepParameter& parameter, size_t index, int64_t replicatesPerSet);

// "column (unit)", or the column alone where no unit applies.
std::string AxisTitle(const std::string& column, const std::string& unit);

}  // namespace varokin
