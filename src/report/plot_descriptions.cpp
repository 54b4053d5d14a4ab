/*
 * Builds Vega-Lite chart descriptions as JSON values: a list of plots for one parameter set, and
 * the overview across sets in separate parts. Small helpers return one encoding, axis or tooltip
 * entry; the plot builders nest these into layers, and the two public spec functions collect the
 * results. Layers drawn over each other are handed the same x and y values, so that they share one
 * pair of axes. Data is referred to by dataset name, so the field names written here must match
 * the columns of those datasets. The builders keep no state between calls.
 */
#include "report/plot_descriptions.h"

#include <utility>

namespace varokin {

namespace {

using nlohmann::json;

// Whole charts carry the schema; layers and the panels of an hconcat are parts of a chart and go
// without it.
constexpr const char* kSchema = "https://vega.github.io/schema/vega-lite/v6.json";
// In pixels. Panels that stand side by side take kWidth / 2 + 60 = 250 each, and the maps use
// kWidth as their height too.
constexpr int kWidth = 380;
constexpr int kHeight = 260;

// The JSON library reads a braced list as an object when each element is a pair that starts with a
// string, and as an array otherwise. This is thus an object of three keys, while {5, 3} or a list
// of Tip and Number values becomes an array. One pair of braces more or less can change the
// chart's shape without a compile error.
json Field(const char* field, const char* type, const char* title) {
  return {{"field", field}, {"type", type}, {"title", title}};
}

// A log scale has no place for zero or negative values, so a field drawn with it has to hold
// positive numbers.
json LogField(const char* field, const char* title) {
  json f = Field(field, "quantitative", title);
  f["scale"] = {{"type", "log"}};
  return f;
}

// A tooltip line of text, and one of a number shown as the table holds it.
json Tip(const char* field, const char* title) { return {{"field", field}, {"title", title}}; }
// "exact" is not one of Vega-Lite's own format types, so these tooltips depend on the page that
// draws the chart to supply it.
json Number(const char* field, const char* title) {
  return {{"field", field}, {"title", title}, {"type", "quantitative"}, {"formatType", "exact"}};
}
// For marks whose y is itself a mean. Vega-Lite groups by the encoded fields that have no
// aggregate, so the plain field in the tooltip would become a group key and split one mean mark
// into a mark per distinct value.
json MeanTip(const char* field, const char* title) {
  return {{"aggregate", "mean"}, {"field", field}, {"title", title}, {"formatType", "exact"}};
}

// Long legend entries (the communities, the fits) are shown whole.
const json kConfig = {{"legend", {{"labelLimit", 320}}}};

// The common frame of a chart with a single plot area; the caller adds the layers, and may replace
// the height.
json Plot(const char* title, const char* subtitle) {
  return {{"$schema", kSchema},
          {"config", kConfig},
          {"title", {{"text", title}, {"subtitle", subtitle}}},
          {"width", kWidth},
          {"height", kHeight}};
}

// A fitted line of each replicate, dashed, over the points it fits.
json FittedLines(const char* name, const char* data, const json& x, const json& y, const json& color, json tooltip) {
  // The detail channel splits the rows by replicate without giving them a look of their own.
  // Without it, the points of all replicates that share a colour would be joined into one zigzag
  // line.
  return {{"name", name},
          {"data", {{"name", data}}},
          {"mark", {{"type", "line"}, {"strokeDash", {5, 3}}}},
          {"encoding",
           {{"x", x},
            {"y", y},
            {"color", color},
            {"detail", Field("replicate", "nominal", "Replicate")},
            {"tooltip", std::move(tooltip)}}}};
}

json SpeciesArea(int64_t replicates) {
  json spec = Plot("Species–area and endemics–area curves",
                   "largest sample after the dynamics: species and endemics in the first k units; dashed: the fits");
  const json x = LogField("area_cells", "Area of the first k sample units (cells)");
  const json y = LogField("species", "Species (count)");
  const json color = Field("series", "nominal", "Curve");
  // The transform folds the replicates into one row for each area, unit count and curve. The mean
  // keeps the name species, so the shared y encoding still finds it. Replicates with 10, 12 and 14
  // species at one area give species 12, lowest 10 and highest 14.
  json points = {{"name", "sar_points"},
                 {"data", {{"name", "species_area"}}},
                 {"transform",
                  {{{"aggregate",
                     {{{"op", "mean"}, {"field", "species"}, {"as", "species"}},
                      {{"op", "min"}, {"field", "species"}, {"as", "lowest"}},
                      {{"op", "max"}, {"field", "species"}, {"as", "highest"}}}},
                    {"groupby", {"area_cells", "units", "series"}}}}},
                 {"mark", {{"type", "point"}, {"filled", true}, {"size", 50}}},
                 {"encoding",
                  {{"x", x},
                   {"y", y},
                   {"color", color},
                   {"tooltip",
                    {Tip("series", "curve"), Number("units", "sample units k"), Number("area_cells", "area (cells)"),
                     Number("species", "species (mean over replicates)"), Number("lowest", "lowest replicate"),
                     Number("highest", "highest replicate")}}}}};
  // The fits come from their own dataset and are not averaged: each replicate keeps its line, with
  // its own slope and intercept in the tooltip.
  const json fits =
      FittedLines("sar_fits", "area_fits", x, y, color,
                  {Tip("series", "fit"), Number("replicate", "replicate"), Number("area_cells", "area (cells)"),
                   Number("species", "fitted species"), Number("intercept", "intercept (K or a)"),
                   Number("slope", "slope (z or b)"), Number("r_squared", "r²")});
  spec["layer"] = json::array();
  // With a single replicate lowest equals highest, and the band would have no height.
  if (replicates > 1) {
    // The spread over the replicates, drawn under their mean.
    json spread = points;
    // The copy keeps the dataset and the aggregate transform of the points, which is where lowest
    // and highest come from; just the name, mark and encoding are replaced.
    spread["name"] = "sar_spread";
    spread["mark"] = {{"type", "area"}, {"opacity", 0.25}};
    // The band runs from y to y2. Its y repeats the title of the points' y because Vega-Lite joins
    // differing titles of layers on a shared axis into one long title.
    spread["encoding"] = {
        {"x", x}, {"y", LogField("lowest", "Species (count)")}, {"y2", {{"field", "highest"}}}, {"color", color}};
    spec["layer"].push_back(spread);
  }
  // Later layers are drawn on top, so the order is band, means, fitted lines.
  spec["layer"].push_back(points);
  spec["layer"].push_back(fits);
  return spec;
}

json RankAbundance() {
  json spec = Plot("Rank–abundance",
                   "the whole grid as placed and after the dynamics, and the total sample; dashed: the fitted line of "
                   "ln(abundance / N) over rank");
  // Rank stays linear while abundance is logarithmic: a fit of ln(abundance / N) over rank is then
  // a straight line in the plot.
  const json x = Field("rank", "quantitative", "Rank of the species (1: most abundant)");
  const json y = LogField("individuals", "Abundance (individuals)");
  const json color = Field("community", "nominal", "Community");
  // Nothing is averaged here, unlike in the species-area plot: each row of each replicate is a
  // point of its own, which is why the tooltip names the replicate.
  spec["layer"] = {
      {{"name", "rank_points"},
       {"data", {{"name", "rank_abundance"}}},
       {"mark", {{"type", "point"}, {"filled", true}, {"size", 30}}},
       {"encoding",
        {{"x", x},
         {"y", y},
         {"color", color},
         {"tooltip",
          {Tip("community", "community"), Number("replicate", "replicate"), Number("rank", "rank"),
           Number("species", "species"), Number("individuals", "individuals")}}}}},
      FittedLines("rank_fits", "rank_fits", x, y, color,
                  {Tip("community", "fit of"), Number("rank", "rank"), Number("individuals", "fitted individuals"),
                   Number("slope", "slope"), Number("intercept", "intercept")})};
  return spec;
}

json WeightClasses() {
  json spec = Plot("Species per body-weight class", "bars: species placed (mean over replicates); ticks: expected");
  // The class is ordinal, so each q gets a band of equal width for its bar. Class 3, for example,
  // holds weights above 2^2 = 4 up to 2^3 = 8.
  const json x = Field("weight_class", "ordinal", "Body-weight class q (weights above 2^(q−1) up to 2^q)");
  // Both layers read the same rows and average a different column over the replicates. The ticks
  // come second so that the bars do not cover them.
  spec["layer"] = {
      {{"name", "class_bars"},
       {"data", {{"name", "weight_classes"}}},
       {"mark", {{"type", "bar"}, {"color", "#4c78a8"}}},
       {"encoding",
        {{"x", x},
         {"y", {{"aggregate", "mean"}, {"field", "species"}, {"type", "quantitative"}, {"title", "Species (count)"}}},
         {"tooltip", {Tip("weight_class", "weight class"), MeanTip("species", "species placed")}}}}},
      {{"name", "class_expected"},
       {"data", {{"name", "weight_classes"}}},
       {"mark", {{"type", "tick"}, {"color", "#e45756"}, {"thickness", 3}}},
       {"encoding",
        {{"x", x},
         {"y", {{"aggregate", "mean"}, {"field", "expected_species"}, {"type", "quantitative"}}},
         {"tooltip", {Tip("weight_class", "weight class"), MeanTip("expected_species", "expected species")}}}}}};
  return spec;
}

// The map's axes: the cells of the grid, from the corners of map_frame
// (0.5 and the side + 0.5), neither padded nor rounded.
json MapAxis(const char* field, const char* title, bool reverse) {
  // A quantitative axis would otherwise reach down to 0 and round its ends outwards. A grid of
  // side 100 has to run from 0.5 to 100.5 exactly, for the cells to fill the plot. Whole-number
  // labels with steps of at least 1 keep tick labels from repeating.
  json axis = {{"field", field},
               {"type", "quantitative"},
               {"title", title},
               {"scale", {{"zero", false}, {"nice", false}}},
               {"axis", {{"format", "d"}, {"tickMinStep", 1}}}};
  // Used for y, so that row 1 is at the top and rows count downwards.
  if (reverse) axis["scale"]["reverse"] = true;
  return axis;
}

// The layer of the grid's corners, drawn invisible: it sets the axes.
json MapFrame(const json& x, const json& y) {
  // Opacity 0 hides the marks but leaves their values in the shared scale's domain. There is no
  // transform here, so the dataset itself has to bring the x0 and y0 fields that the axes name.
  return {{"name", "map_frame"},
          {"data", {{"name", "map_frame"}}},
          {"mark", {{"type", "point"}, {"opacity", 0}}},
          {"encoding", {{"x", x}, {"y", y}}}};
}

json UnitMarks(const json& x, const json& y) {
  // The shared axes read x0 and y0, so the unit's cell is copied into those names. A unit in cell
  // 7 is drawn at 7, the middle of the cell's span from 6.5 to 7.5. The square is hollow, so the
  // habitat colour beneath stays visible.
  return {{"name", "unit_marks"},
          {"data", {{"name", "units"}}},
          {"transform", {{{"calculate", "datum.x"}, {"as", "x0"}}, {{"calculate", "datum.y"}, {"as", "y0"}}}},
          {"mark", {{"type", "square"}, {"filled", false}, {"color", "#d62728"}, {"strokeWidth", 2}, {"size", 60}}},
          {"encoding",
           {{"x", x},
            {"y", y},
            {"tooltip", {Number("unit", "sample unit"), Number("x", "x (cell)"), Number("y", "y (cell)")}}}}};
}

json HabitatMapPlot() {
  json spec =
      Plot("Habitat map with the sample units",
           "habitat of each cell, or the mean of square blocks of cells; squares: sample units of single cells");
  // Equal sides keep the cells of a square grid square.
  spec["height"] = kWidth;
  const json x = MapAxis("x0", "x (cells)", false);
  const json y = MapAxis("y0", "y (cells)", true);
  // The transform turns a block's index, counted from 1, into its edges in cells. Block x = 3 of
  // side 4 runs from (3 - 1) * 4 + 0.5 = 8.5 to 3 * 4 + 0.5 = 12.5 and covers cells 9 to 12; with
  // side 1 it is cell 3 alone, from 2.5 to 3.5. The fields x and y are left as they were for the
  // tooltip. The units come last, on top of the cells.
  spec["layer"] = {
      MapFrame(x, y),
      {{"name", "habitat_cells"},
       {"data", {{"name", "habitat"}}},
       {"transform",
        {{{"calculate", "(datum.x - 1) * datum.block + 0.5"}, {"as", "x0"}},
         {{"calculate", "datum.x * datum.block + 0.5"}, {"as", "x1"}},
         {{"calculate", "(datum.y - 1) * datum.block + 0.5"}, {"as", "y0"}},
         {{"calculate", "datum.y * datum.block + 0.5"}, {"as", "y1"}}}},
       {"mark", "rect"},
       {"encoding",
        {{"x", x},
         {"x2", {{"field", "x1"}}},
         {"y", y},
         {"y2", {{"field", "y1"}}},
         {"color",
          {{"field", "habitat"},
           {"type", "quantitative"},
           {"title", "Habitat value"},
           {"scale", {{"scheme", "viridis"}}}}},
         {"tooltip",
          {Number("x", "block x"), Number("y", "block y"), Number("block", "block side (cells)"),
           Number("habitat", "habitat (mean of the block's cells, 6 digits, for blocks of more than one cell)")}}}}},
      UnitMarks(x, y)};
  return spec;
}

json HomogeneousMap() {
  json spec = Plot("Sample units on a homogeneous habitat",
                   "AreaHet 0: every cell has the same habitat, so there is no map of it; squares: sample units of "
                   "single cells");
  spec["height"] = kWidth;
  const json x = MapAxis("x0", "x (cells)", false);
  const json y = MapAxis("y0", "y (cells)", true);
  // The frame matters more here than on the habitat map: without it the axes would shrink to the
  // area that the sample units happen to span.
  spec["layer"] = {MapFrame(x, y), UnitMarks(x, y)};
  return spec;
}

json OverCycles(const char* name, const char* dataset, const char* field, const char* title) {
  const json x = Field("cycle", "quantitative", "Cycle of the dynamics (cycles)");
  // The mean is taken over the rows that fall into one mark's group: by cycle for the line, and by
  // cycle and moment for the points, since shape and tooltip bring the moment in.
  const json y = {{"aggregate", "mean"}, {"field", field}, {"type", "quantitative"}, {"title", title}};
  const json tips = {Number("cycle", "cycle"), Tip("moment", "moment"), MeanTip(field, title)};
  // A panel for an hconcat, not a chart by itself. The name goes to the point layer, the one with
  // the tooltips, so that its marks can be found.
  return {{"width", kWidth / 2 + 60},
          {"height", kHeight},
          {"data", {{"name", dataset}}},
          {"layer",
           {{{"mark", "line"}, {"encoding", {{"x", x}, {"y", y}}}},
            {{"name", name},
             {"mark", {{"type", "point"}, {"filled", true}}},
             {"encoding", {{"x", x}, {"y", y}, {"shape", Field("moment", "nominal", "Moment")}, {"tooltip", tips}}}}}}};
}

json Dynamics() {
  return {
      {"$schema", kSchema},
      {"title",
       {{"text", "Species and individuals in the sample units through the dynamics"},
        {"subtitle", "before the dynamics (cycle 0), at each progress report of a study, after them"}}},
      {"hconcat",
       {OverCycles("dynamics_species_points", "dynamics_species", "species", "Species per sample unit (count, mean)"),
        OverCycles("dynamics_individuals_points", "dynamics_individuals", "individuals",
                   "Individuals in the sample units (count)")}}};
}

// One panel of the whole grid's series: a line per replicate and a point
// per report.
json SeriesPanel(const char* name, const char* field, const char* title) {
  // The padding widens the axis by some pixels, so that the points at time 0 and at the last
  // report are not cut at the edge.
  const json x = {{"field", "time"},
                  {"type", "quantitative"},
                  {"title", "Individuals handled / N (time in units of IndFac)"},
                  {"scale", {{"padding", 8}}}};
  // Species counted from 0; the estimate's axis around its values. Labels
  // without trailing zeros, also where every value is the same.
  const json y = {{"field", field},
                  {"type", "quantitative"},
                  {"title", title},
                  {"scale", {{"zero", std::string(field) == "species"}}},
                  {"axis", {{"format", "~g"}}}};
  // For theta this gives isValid(datum.theta) && isFinite(datum.theta), which drops rows where the
  // value is null, missing, NaN or infinite. The field is pasted into the expression, so it must
  // be a plain identifier.
  const json valid = {{{"filter", std::string("isValid(datum.") + field + ") && isFinite(datum." + field + ")"}}};
  return {{"width", kWidth / 2 + 60},
          {"height", kHeight},
          {"data", {{"name", "grid_series"}}},
          {"transform", valid},
          {"layer",
           {{{"mark", {{"type", "line"}, {"opacity", 0.6}}},
             {"encoding", {{"x", x}, {"y", y}, {"detail", Field("replicate", "nominal", "Replicate")}}}},
            {{"name", name},
             {"mark", {{"type", "point"}, {"filled", true}, {"size", 20}}},
             {"encoding",
              {{"x", x},
               {"y", y},
               {"tooltip",
                {Number("replicate", "replicate"), Number("cycle", "cycle"),
                 Number("individuals_handled", "individuals handled"), Number("time", "individuals handled / N"),
                 Number("species", "species alive on the whole grid"), Number("individuals", "individuals"),
                 Number("theta", "θ estimate")}}}}}}}};
}

json GridSeries() {
  // Both panels read grid_series, but each filters on its own field: a report without a usable θ
  // is missing from the right panel and still counts in the left one.
  return {{"$schema", kSchema},
          {"title",
           {{"text", "The whole grid through the dynamics: has its richness levelled off?"},
            {"subtitle",
             "species alive and θ estimate before the dynamics (time 0) and at every progress report; the verdict is "
             "drawn from the last two thirds of the reports"}}},
          {"hconcat",
           {SeriesPanel("grid_series_species", "species", "Species alive on the whole grid (count)"),
            SeriesPanel("grid_series_theta", "theta", "θ estimate of the whole grid")}}};
}

json Events() {
  json spec =
      Plot("Events per cycle of the study", "succession or mainland study: the progress reports of the dynamics");
  const json x = Field("cycle", "quantitative", "Cycle of the dynamics (cycles)");
  const json y = {{"aggregate", "mean"},
                  {"field", "individuals"},
                  {"type", "quantitative"},
                  {"title", "Events in the cycle (individuals)"}};
  // Colour also groups the rows, so the mean is taken for each kind of event separately.
  const json color = Field("event", "nominal", "Event");
  // Data set at the top is inherited by both layers, which therefore name none.
  spec["data"] = {{"name", "events"}};
  spec["layer"] = {
      {{"mark", "line"}, {"encoding", {{"x", x}, {"y", y}, {"color", color}}}},
      {{"name", "event_points"},
       {"mark", {{"type", "point"}, {"filled", true}}},
       {"encoding",
        {{"x", x},
         {"y", y},
         {"color", color},
         {"tooltip", {Tip("event", "event"), Number("cycle", "cycle"), MeanTip("individuals", "individuals")}}}}}};
  return spec;
}

// quiet: a plot left out for a set is not named (one of a pair of plots of
// which the set draws the other).
json SetPlot(const char* id, const char* needs, json spec, const char* unless = "", bool quiet = false) {
  // The spec is taken by value and moved in, which spares a copy of the whole chart description.
  return {{"id", id}, {"needs", needs}, {"unless", unless}, {"quiet", quiet}, {"spec", std::move(spec)}};
}

// The x axis of a parameter: log for values spanning more than a decade,
// padded so that no mark sits on its ends, tick labels thinned out where
// they would overlap.
json ParameterAxis(const SweepParameter& p) {
  const std::string title = AxisTitle(p.column, p.unit);
  // Values that are not numbers have no distances to show: they become categories with horizontal
  // labels and need none of the scale choices below.
  if (!p.numeric) return {{"field", p.column}, {"type", "nominal"}, {"title", title}, {"axis", {{"labelAngle", 0}}}};
  json scale = {{"padding", 16}};
  if (p.scale == "log") {
    // Not rounded out to whole decades, which would leave most of the axis
    // empty and crowd its labels.
    scale["type"] = "log";
    scale["nice"] = false;
  } else if (p.scale == "symlog") {
    // Symlog is close to linear around zero and logarithmic further out, so it can also place zero
    // and negative values; the constant sets how wide the linear part is.
    scale["type"] = "symlog";
    scale["constant"] = p.symlogConstant;
  } else {
    // Values such as 900 to 1000 then fill the axis instead of crowding at its far end.
    scale["zero"] = false;
  }
  // The title names any scale but the linear one: a column side in cells on a log scale reads
  // "side (cells), log axis". With labelFlush off, the first and last labels stay centred on their
  // ticks.
  return {{"field", p.column},
          {"type", "quantitative"},
          {"title", title + (p.scale == "linear" ? "" : ", " + p.scale + " axis")},
          {"scale", scale},
          {"axis", {{"format", "~g"}, {"labelOverlap", "greedy"}, {"labelFlush", false}}}};
}

// Colour by a parameter: its values as categories of distinct colours when
// it takes few (in their order), a gradient otherwise.
json ParameterColour(const SweepParameter& p) {
  const std::string title = AxisTitle(p.column, p.unit);
  if (!p.numeric) return {{"field", p.column}, {"type", "nominal"}, {"title", title}};
  // The limit is the size of the scheme: category10 has ten colours, and an eleventh value would
  // repeat one.
  if (p.distinct <= 10) {
    return {{"field", p.column}, {"type", "ordinal"}, {"title", title}, {"scale", {{"scheme", "category10"}}}};
  }
  json colour = {{"field", p.column}, {"type", "quantitative"}, {"title", title}};
  if (p.scale != "linear") colour["scale"] = ParameterAxis(p)["scale"];
  colour["scale"].erase("padding");
  return colour;
}

}  // namespace

// Axes, colour legends and the overview's parameter menu all take their text from here, so a
// parameter reads the same in each.
std::string AxisTitle(const std::string& column, const std::string& unit) {
  return unit.empty() ? column : column + " (" + unit + ")";
}

json SetPlotSpecs(int64_t replicatesPerSet) {
  // The habitat map needs the dataset that rules the unit map out, so the two conditions exclude
  // each other. If one changes, the other has to follow, or a set could draw both maps or neither.
  // The replicate count matters to the species-area plot alone.
  return {SetPlot("grid-series", "grid_series", GridSeries()),
          SetPlot("species-area", "species_area", SpeciesArea(replicatesPerSet)),
          SetPlot("rank-abundance", "rank_abundance", RankAbundance()),
          SetPlot("weight-classes", "weight_classes", WeightClasses()),
          SetPlot("habitat-map", "habitat", HabitatMapPlot(), "", true),
          SetPlot("unit-map", "", HomogeneousMap(), "habitat", true),
          SetPlot("dynamics", "dynamics_species", Dynamics()),
          SetPlot("events", "events", Events())};
}

json OverviewSpec(const std::vector<SweepParameter>& varying, int64_t replicatesPerSet) {
  // There is no x or colour here, and y has no title: these depend on the choices in the menus.
  // Points of several replicates are fainter, so that overlapping ones can be told apart from the
  // large means.
  json points = {
      {"name", "overview_points"},
      {"data", {{"name", "overview_points"}}},
      {"mark", {{"type", "point"}, {"filled", true}, {"size", 36}, {"opacity", replicatesPerSet > 1 ? 0.45 : 0.9}}},
      {"encoding",
       {{"y", {{"field", "value"}, {"type", "quantitative"}}},
        {"tooltip",
         {Number("set", "set"), Tip("label", "label"), Number("replicate", "replicate"), Number("value", "value")}}}}};
  // json::array says outright that a single layer is still a list; the mean layers are appended to
  // it below.
  json layers = json::array({points});
  // With one replicate a set's mean would repeat its only point, and there is no spread to draw.
  if (replicatesPerSet > 1) {
    // A vertical line from low to high. It reads the dataset of the means, and is added before
    // them so that the large points lie over their lines.
    layers.push_back(
        {{"name", "overview_spread"},
         {"data", {{"name", "overview_means"}}},
         {"mark", {{"type", "rule"}, {"strokeWidth", 2}}},
         {"encoding", {{"y", {{"field", "low"}, {"type", "quantitative"}}}, {"y2", {{"field", "high"}}}}}});
    layers.push_back(
        {{"name", "overview_means"},
         {"data", {{"name", "overview_means"}}},
         {"mark", {{"type", "point"}, {"filled", true}, {"size", 110}, {"stroke", "#222"}}},
         {"encoding",
          {{"y", {{"field", "mean"}, {"type", "quantitative"}}},
           {"tooltip",
            {Number("set", "set"), Tip("label", "label"), Number("replicates", "replicates"), Number("mean", "mean"),
             Number("sd", "standard deviation"), Number("min", "lowest"), Number("max", "highest")}}}}});
  }
  json spec = {{"$schema", kSchema},
               {"config", kConfig},
               {"width", 560},
               {"height", 320},
               {"title",
                {{"text", ""},
                 {"subtitle", replicatesPerSet > 1
                                  ? "small points: each replicate; large: the mean of the set's replicates, with a "
                                    "line of ± one standard deviation; click a point to open its set below"
                                  : "a point per set; click a point to open its set below"}}},
               {"layer", std::move(layers)}};
  json measures = json::array();
  // Each measure brings the part of y that the layers lack: its title and a scale that need not
  // start at zero.
  for (const OverviewMeasure& m : OverviewMeasures()) {
    measures.push_back(
        {{"id", m.id}, {"title", m.title}, {"y", {{"title", m.title}, {"scale", {{"zero", false}, {"padding", 16}}}}}});
  }
  // Starts as an empty array, not as the null of a default json value, so a sweep in which nothing
  // varies still gives the page a list.
  json parameters = json::array();
  for (const SweepParameter& p : varying) {
    // Each parameter is prepared both as an axis and as a colour, since it can be chosen for
    // either.
    parameters.push_back({{"column", p.column},
                          {"title", AxisTitle(p.column, p.unit)},
                          {"x", ParameterAxis(p)},
                          {"color", ParameterColour(p)}});
  }
  return {{"spec", std::move(spec)}, {"measures", std::move(measures)}, {"parameters", std::move(parameters)}};
}

}  // namespace varokin
