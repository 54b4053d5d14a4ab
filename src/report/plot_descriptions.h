// The report's plots as Vega-Lite chart descriptions. A description names its
// data (data: {name: ...}) instead of holding it: the page hands it the
// chosen set's datasets (set plots) or the overview's datasets. Each layer
// has a name, so the drawn marks can be found by it (NAME_marks in the Vega
// view). Numbers in tooltips are shown as the tables hold them (the page's
// "exact" format), never rounded.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "report/sweep_views.h"

namespace varokin {

// The plots of one set: an array of {id, needs, unless, quiet, spec}, where
// needs names the dataset without whose rows the plot is left out for a
// set, unless the dataset with whose rows it is left out, and quiet says
// that it is then left out without a note (the habitat map and the map of
// a homogeneous habitat: a set draws one of them).
nlohmann::json SetPlotSpecs(int64_t replicatesPerSet);

// The overview across sets, in parts the page puts together for the measure,
// the parameter and the colour chosen from its menus: {spec: the layers
// without x, y title and colour; measures: [{id, title, y}]; parameters:
// [{column, title, x, color}]}. The layers are the replicates' points
// (overview_points) and, once sets have replicates, the mean of each set
// (overview_means) with its spread of one standard deviation
// (overview_spread).
nlohmann::json OverviewSpec(const std::vector<SweepParameter>& varying, int64_t replicatesPerSet);

// "column (unit)", or the column alone where no unit applies.
std::string AxisTitle(const std::string& column, const std::string& unit);

}  // namespace varokin
