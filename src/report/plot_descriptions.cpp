/*
 * Composes Vega-Lite plot descriptions as JSON values. They hold no rows: a layer, or the spec
 * around it, names a dataset, and whatever draws the plot must supply rows under that name with
 * the fields used here, so a field renamed on one side must be renamed on the other. SetPlotSpecs
 * gives the fixed plots of one set, SweepPlotSpec the plot of one varied parameter over the
 * summary rows. Both are put together from the small builders for fields, tooltips and plot
 * frames.
 */
#include "report/plot_descriptions.h"

namespace varokin {

namespace {

using nlohmann::json;

constexpr const char* kSchema = "https://vega.github.io/schema/vega-lite/v6.json";
// Pixels of the plotting area itself, without axes, titles and legend.
constexpr int kWidth = 380;
constexpr int kHeight = 260;

// nlohmann::json makes an object of a brace list whose members are all pairs starting with a
// string, and an array of another list. The specs below rest on this: a list of one transform or
// layer needs its own extra pair of braces to stay an array.
json Field(const char* field, const char* type, const char* title) {
  return {{"field", field}, {"type", type}, {"title", title}};
}

// A logarithmic scale has no place for zero or negative values, so this suits fields that are
// positive where they are drawn.
json LogField(const char* field, const char* title) {
  json f = Field(field, "quantitative", title);
  f["scale"] = {{"type", "log"}};
  return f;
}

// format is a D3 number format and is left out when null. With .4~g a value is shown to 4
// significant digits without trailing zeros, so 12.5 stays 12.5 and 3.14159 becomes 3.142.
json Tip(const char* field, const char* title, const char* format = nullptr) {
  json t = {{"field", field}, {"title", title}};
  if (format) t["format"] = format;
  return t;
}

// Long legend entries (the communities, the fits) are shown whole.
const json kConfig = {{"legend", {{"labelLimit", 320}}}};

// The frame has no data and no layers; the caller adds them. It copies kConfig, which is built at
// program start, so it must not be called while another source file's static objects are being
// initialized.
json Plot(const char* title, const char* subtitle) {
  return {{"$schema", kSchema},
          {"config", kConfig},
          {"title", {{"text", title}, {"subtitle", subtitle}}},
          {"width", kWidth},
          {"height", kHeight}};
}

json SpeciesArea(int64_t replicates) {
  json spec = Plot("Species–area and endemics–area curves",
                   "largest sample: species and endemics in the first k units; dashed: the fitted curves");
  const json x = LogField("area_cells", "Area of the first k sample units (cells)");
  const json y = LogField("species", "Species (count)");
  const json color = Field("series", "nominal", "Curve");
  // The transform folds the replicates into one row per area, unit count and curve: 10, 14 and 12
  // species give species 12, lowest 10 and highest 14. The mean takes over the name species, so
  // the y channel is the same for points and fits. Fields outside groupby and the aggregates are
  // gone after it.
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
                    {Tip("series", "curve"), Tip("units", "sample units k"), Tip("area_cells", "area (cells)"),
                     Tip("species", "species (mean over replicates)", ".4~g"), Tip("lowest", "lowest replicate"),
                     Tip("highest", "highest replicate")}}}}};
  // Without detail the rows of all replicates in a series would be joined into one zigzag line; it
  // splits them into one line per replicate without adding to the legend.
  json fits = {{"name", "sar_fits"},
               {"data", {{"name", "area_fits"}}},
               {"mark", {{"type", "line"}, {"strokeDash", {5, 3}}}},
               {"encoding",
                {{"x", x},
                 {"y", y},
                 {"color", color},
                 {"detail", Field("replicate", "nominal", "Replicate")},
                 {"tooltip",
                  {Tip("series", "fit"), Tip("replicate", "replicate"), Tip("area_cells", "area (cells)"),
                   Tip("species", "fitted species", ".4~g"), Tip("intercept", "intercept (K or a)", ".4~g"),
                   Tip("slope", "slope (z or b)", ".4~g"), Tip("r_squared", "r²", ".3~f")}}}}};
  spec["layer"] = json::array();
  if (replicates > 1) {
    // The spread over the replicates, drawn under their mean.
    json spread = points;
    // The copy keeps the data and the transform of the points, which supply lowest and highest.
    // Its encoding is replaced whole, so the band has no tooltip.
    spread["name"] = "sar_spread";
    spread["mark"] = {{"type", "area"}, {"opacity", 0.25}};
    spread["encoding"] = {
        {"x", x}, {"y", LogField("lowest", "Species (count)")}, {"y2", {{"field", "highest"}}}, {"color", color}};
    spec["layer"].push_back(spread);
  }
  // Layers are painted in the order they are listed, so points go over the band and fits over the
  // points.
  spec["layer"].push_back(points);
  spec["layer"].push_back(fits);
  return spec;
}

// The abundance axis is logarithmic and the rank axis linear, so a fit that is linear in
// ln(abundance / N) shows as a straight line. Nothing is averaged here: the species of each
// replicate keep their own points.
json RankAbundance() {
  json spec =
      Plot("Rank–abundance", "before and after the dynamics; dashed: the fitted line of ln(abundance / N) over rank");
  const json x = Field("rank", "quantitative", "Rank of the species (1: most abundant)");
  const json y = LogField("individuals", "Abundance (individuals)");
  const json color = Field("community", "nominal", "Community");
  spec["layer"] = {
      {{"name", "rank_points"},
       {"data", {{"name", "rank_abundance"}}},
       {"mark", {{"type", "point"}, {"filled", true}, {"size", 30}}},
       {"encoding",
        {{"x", x},
         {"y", y},
         {"color", color},
         {"tooltip",
          {Tip("community", "community"), Tip("replicate", "replicate"), Tip("rank", "rank"), Tip("species", "species"),
           Tip("individuals", "individuals", ".6~g")}}}}},
      {{"name", "rank_fits"},
       {"data", {{"name", "rank_fits"}}},
       {"mark", {{"type", "line"}, {"strokeDash", {5, 3}}}},
       {"encoding",
        {{"x", x},
         {"y", y},
         {"color", color},
         {"detail", Field("replicate", "nominal", "Replicate")},
         {"tooltip",
          {Tip("community", "fit of"), Tip("rank", "rank"), Tip("individuals", "fitted individuals", ".4~g"),
           Tip("slope", "slope", ".4~g"), Tip("intercept", "intercept", ".4~g")}}}}}};
  return spec;
}

// Class 3, for example, holds weights above 4 up to 8. Both layers average over the rows of a
// class. The tooltips must use the same mean: a plain field there would join the grouping and
// split a bar by its values.
json WeightClasses() {
  json spec = Plot("Species per body-weight class", "bars: species placed (mean over replicates); ticks: expected");
  const json x = Field("weight_class", "ordinal", "Body-weight class q (weights above 2^(q−1) up to 2^q)");
  spec["layer"] = {
      {{"name", "class_bars"},
       {"data", {{"name", "weight_classes"}}},
       {"mark", {{"type", "bar"}, {"color", "#4c78a8"}}},
       {"encoding",
        {{"x", x},
         {"y", {{"aggregate", "mean"}, {"field", "species"}, {"type", "quantitative"}, {"title", "Species (count)"}}},
         {"tooltip",
          {Tip("weight_class", "weight class"),
           {{"aggregate", "mean"}, {"field", "species"}, {"title", "species placed"}}}}}}},
      {{"name", "class_expected"},
       {"data", {{"name", "weight_classes"}}},
       {"mark", {{"type", "tick"}, {"color", "#e45756"}, {"thickness", 3}}},
       {"encoding",
        {{"x", x},
         {"y", {{"aggregate", "mean"}, {"field", "expected_species"}, {"type", "quantitative"}}},
         {"tooltip",
          {Tip("weight_class", "weight class"),
           {{"aggregate", "mean"},
            {"field", "expected_species"},
            {"title", "expected species"},
            {"format", ".3~f"}}}}}}}};
  return spec;
}

json HabitatMap() {
  json spec = Plot("Habitat map with the sample units",
                   "habitat of each cell, or block means for large grids; squares: sample units of single cells");
  // Equal width and height give the map a square plotting area.
  spec["height"] = kWidth;
  // The x and y channels are shared by both layers, so each layer must compute fields named x0 and
  // y0. Switching off zero and nice keeps the axes from being stretched beyond the data.
  const json x = {
      {"field", "x0"}, {"type", "quantitative"}, {"title", "x (cells)"}, {"scale", {{"zero", false}, {"nice", false}}}};
  // Reversed, so that row 1 is at the top.
  const json y = {{"field", "y0"},
                  {"type", "quantitative"},
                  {"title", "y (cells)"},
                  {"scale", {{"zero", false}, {"nice", false}, {"reverse", true}}}};
  // A block index becomes its two edges in cell coordinates: with block 4, x = 3 runs from 8.5 to
  // 12.5 and covers cells 9 to 12. The half cell puts whole numbers at cell centres, so a sample
  // unit at x = 3 is drawn in the middle of cell 3. The tooltip still shows the block indices, not
  // the cell coordinates.
  spec["layer"] = {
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
          {Tip("x", "x"), Tip("y", "y"), Tip("block", "block side (cells)"), Tip("habitat", "habitat", ".4~g")}}}}},
      {{"name", "unit_marks"},
       {"data", {{"name", "units"}}},
       {"transform", {{{"calculate", "datum.x"}, {"as", "x0"}}, {{"calculate", "datum.y"}, {"as", "y0"}}}},
       {"mark", {{"type", "square"}, {"filled", false}, {"color", "#d62728"}, {"strokeWidth", 2}, {"size", 60}}},
       {"encoding",
        {{"x", x}, {"y", y}, {"tooltip", {Tip("unit", "sample unit"), Tip("x", "x (cell)"), Tip("y", "y (cell)")}}}}}};
  return spec;
}

// The line averages over all rows of a cycle. The points also carry moment, as shape and in the
// tooltip, which makes it part of their grouping: two moments in the same cycle give two points,
// while the line passes through their joint mean.
json OverCycles(const char* name, const char* dataset, const char* field, const char* title) {
  const json x = Field("cycle", "quantitative", "Cycle of the dynamics (cycles)");
  const json y = {{"aggregate", "mean"}, {"field", field}, {"type", "quantitative"}, {"title", title}};
  const json tips = {Tip("cycle", "cycle"),
                     Tip("moment", "moment"),
                     {{"aggregate", "mean"}, {"field", field}, {"title", title}, {"format", ".4~g"}}};
  // A panel to be nested in a larger spec, so it has no schema or title of its own; its width is
  // 380 / 2 + 60 = 250 pixels.
  return {{"width", kWidth / 2 + 60},
          {"height", kHeight},
          {"data", {{"name", dataset}}},
          {"layer",
           {{{"mark", "line"}, {"encoding", {{"x", x}, {"y", y}}}},
            {{"name", name},
             {"mark", {{"type", "point"}, {"filled", true}}},
             {"encoding", {{"x", x}, {"y", y}, {"shape", Field("moment", "nominal", "Moment")}, {"tooltip", tips}}}}}}};
}

// Species and individuals come from separate datasets and stand side by side, each panel with its
// own count axis.
json Dynamics() {
  return {
      {"$schema", kSchema},
      {"title",
       {{"text", "Species and individuals through the dynamics"},
        {"subtitle", "in the sample units: before the dynamics (cycle 0), at each progress report, after them"}}},
      {"hconcat",
       {OverCycles("dynamics_species_points", "dynamics_species", "species", "Species per sample unit (count, mean)"),
        OverCycles("dynamics_individuals_points", "dynamics_individuals", "individuals",
                   "Individuals in the sample units (count)")}}};
}

json Events() {
  json spec =
      Plot("Events per cycle of the study", "succession or mainland study: the progress reports of the dynamics");
  const json x = Field("cycle", "quantitative", "Cycle of the dynamics (cycles)");
  const json y = {{"aggregate", "mean"},
                  {"field", "individuals"},
                  {"type", "quantitative"},
                  {"title", "Events in the cycle (individuals)"}};
  const json color = Field("event", "nominal", "Event");
  // Set on the whole spec, so both layers inherit it. Color then splits the rows into one averaged
  // line per event.
  spec["data"] = {{"name", "events"}};
  spec["layer"] = {{{"mark", "line"}, {"encoding", {{"x", x}, {"y", y}, {"color", color}}}},
                   {{"name", "event_points"},
                    {"mark", {{"type", "point"}, {"filled", true}}},
                    {"encoding",
                     {{"x", x},
                      {"y", y},
                      {"color", color},
                      {"tooltip",
                       {Tip("event", "event"),
                        Tip("cycle", "cycle"),
                        {{"aggregate", "mean"}, {"field", "individuals"}, {"title", "individuals"}}}}}}}};
  return spec;
}

// needs holds a single dataset name even where the spec draws from two, as the rank plot does with
// its points and fits. The habitat map passes an empty text.
json SetPlot(const char* id, const char* needs, json spec) {
  return {{"id", id}, {"needs", needs}, {"spec", std::move(spec)}};
}

}  // namespace

// A column area with unit cells gives "area (cells)"; without a unit the column name stands alone.
std::string AxisTitle(const std::string& column, const std::string& unit) {
  return unit.empty() ? column : column + " (" + unit + ")";
}

// The replicate count matters to the species-area plot alone, where it decides whether the band is
// drawn.
json SetPlotSpecs(int64_t replicatesPerSet) {
  return {SetPlot("species-area", "species_area", SpeciesArea(replicatesPerSet)),
          SetPlot("rank-abundance", "rank_abundance", RankAbundance()),
          SetPlot("weight-classes", "weight_classes", WeightClasses()),
          SetPlot("habitat-map", "", HabitatMap()),
          SetPlot("dynamics", "dynamics_species", Dynamics()),
          SetPlot("events", "events", Events())};
}

// Puts one panel per outcome side by side, all over the same parameter. The column name serves as
// the field name, in which Vega-Lite reads dots and brackets as a path into the row, so it should
// be a plain name.
json SweepPlotSpec(const SweepParameter& parameter, size_t index, int64_t replicatesPerSet) {
  const std::string title = AxisTitle(parameter.column, parameter.unit);
  const json x = {{"field", parameter.column},
                  {"type", parameter.numeric ? "quantitative" : "nominal"},
                  {"title", title},
                  {"scale", {{"zero", false}}}};
  // field is the column of the summary rows, name the ending of the layer's name, and title the
  // text for axis and tooltip. A further entry in the table below adds a further panel. Its field
  // also goes into a filter expression after "datum.", so it must be a valid identifier.
  struct Outcome {
    const char* field;
    const char* name;
    const char* title;
  };
  const Outcome outcomes[] = {{"species_richness", "richness", "Species richness of the whole grid (species)"},
                              {"fisher_alpha", "alpha", "Fisher's alpha of the whole grid (no unit)"},
                              {"sar_z", "z", "Species–area exponent z, largest sample (no unit)"}};
  json panels = json::array();
  for (const Outcome& o : outcomes) {
    const json y = {{"field", o.field}, {"type", "quantitative"}, {"title", o.title}, {"scale", {{"zero", false}}}};
    // index keeps the names apart between parameters: index 2 gives sweep_2_alpha. The filter
    // drops rows whose outcome is null or not a number, so a row without sar_z is missing from
    // that panel but can still appear in the other two.
    json layers = {{{"name", "sweep_" + std::to_string(index) + "_" + o.name},
                    {"transform", {{{"filter", std::string("isValid(datum.") + o.field + ")"}}}},
                    {"mark", {{"type", "point"}, {"filled", true}, {"size", 40}}},
                    {"encoding",
                     {{"x", x},
                      {"y", y},
                      {"tooltip",
                       {Tip("set", "set"),
                        Tip("label", "label"),
                        Tip("replicate", "replicate"),
                        {{"field", parameter.column}, {"title", title}},
                        {{"field", o.field}, {"title", o.title}, {"format", ".4~g"}}}}}}}};
    if (replicatesPerSet > 1) {
      // The filter is repeated because a transform acts on its own layer only. The mean is taken
      // per parameter value, not per set, so sets that share a value are pooled. Numeric values
      // are joined by a line; names have no distance between them and get a tick each.
      json mean = {
          {"transform", {{{"filter", std::string("isValid(datum.") + o.field + ")"}}}},
          {"mark", parameter.numeric ? json("line") : json({{"type", "tick"}, {"thickness", 2}})},
          {"encoding", {{"x", x}, {"y", {{"aggregate", "mean"}, {"field", o.field}, {"type", "quantitative"}}}}}};
      layers.push_back(std::move(mean));
    }
    panels.push_back({{"width", 220}, {"height", 180}, {"layer", std::move(layers)}});
  }
  // The dataset is named once here, and the panels and their layers inherit it.
  return {{"$schema", kSchema},
          {"title", {{"text", "Across the sets: " + title}, {"subtitle", "one point per set and replicate"}}},
          {"data", {{"name", "summary"}}},
          {"hconcat", std::move(panels)}};
}

}  // namespace varokin
