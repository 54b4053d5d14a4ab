// Every value of the tables, printed in the fixed-width format of the field
// it comes from, gives the line of the result file that holds it: each file
// is rebuilt from the tables line by line, and every line of the file is
// either rebuilt or a heading.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <random>
#include <set>
#include <sstream>

#include "io/field_format.h"
#include "io/text_field.h"
#include "results/analysis_lines.h"
#include "results/cells_file.h"
#include "results/community_lines.h"
#include "results/console_reports.h"
#include "results/parameter_header.h"
#include "results/sample_file_lines.h"
#include "results/species_data_line.h"
#include "results/species_table_lines.h"
#include "results/weight_class_line.h"
#include "sampling/unit_area.h"
#include "support/parameter_script.h"
#include "support/program_run.h"
#include "support/table_rows.h"
#include "support/table_run.h"

namespace varokin::testing {
namespace {

using Lines = std::vector<std::string>;

// The tables of a run, read back.
struct Tables {
  // Parses the tables whose names end in .csv and keys them by the name without those four
  // characters, so sets.csv becomes sets. Other texts of the run, such as datapackage.json, are
  // passed over.
  explicit Tables(const TableRun& run) {
    for (const auto& [name, text] : run.tables) {
      if (name.ends_with(".csv")) byName[name.substr(0, name.size() - 4)] = ReadTable(text);
    }
  }
  // The rows of one set, in file order.
  std::vector<const TableRow*> Of(const std::string& table, int64_t set) const {
    // The pointers lead into the rows held by byName, so they stay good while this object lives
    // and the map is left alone. A set with no rows gives an empty list, but a table name that is
    // not in the map makes at() throw std::out_of_range.
    std::vector<const TableRow*> rows;
    for (const TableRow& row : byName.at(table).rows) {
      if (row.Integer("set") == set) rows.push_back(&row);
    }
    return rows;
  }
  std::map<std::string, Table> byName;
};

// Brings a keyword back to the width of its settings field, because the line builders compare the
// stored text with constants such as SampleDesign::seq. The word none is laid out by A, other
// words by Padded.
std::string Keyword(const std::string& text, size_t length) {
  return text == "none" ? A(text, static_cast<int>(length)) : Padded(text, length);
}

// The settings a set ran with, as its row of the sets table gives them.
RunSettings SettingsOf(const TableRow& r) {
  // Fields without an assignment here keep the defaults of RunSettings. The line builders also
  // make their choices from the result, such as whether unit areas or positions are printed, so a
  // wrong column here can surface as a line missing from a file.
  RunSettings p;
  p.ModelNo = static_cast<int32_t>(r.Integer("set"));
  p.Areal = static_cast<int32_t>(r.Integer("areal_cells"));
  p.SampA = static_cast<int32_t>(r.Integer("samp_a_cells"));
  p.maxSa = static_cast<int32_t>(r.Integer("max_sa_units"));
  p.minSa = static_cast<int32_t>(r.Integer("min_sa_units"));
  p.StepSa = static_cast<int32_t>(r.Integer("step_sa_units"));
  p.IndFac = r.Real("ind_fac");
  p.Method = Keyword(r.Text("method"), kText7);
  p.Species = static_cast<int32_t>(r.Integer("species"));
  p.maxD = r.Real("max_d_per_cell");
  // minD is the number for the whole grid. The value per cell has its own column, min_d_per_cell,
  // which ExpectEveryFieldInTheTables checks by dividing minD by the number of cells.
  p.minD = r.Real("min_individuals");
  p.Dfluc = r.Real("d_fluc");
  p.Flucmy = r.Real("fluc_my");
  p.FlucStD = r.Real("fluc_sd");
  p.DWD = Keyword(r.Text("dwd"), kText7);
  p.SWD = Keyword(r.Text("swd"), kText7);
  p.Class = static_cast<int32_t>(r.Integer("class"));
  p.SWDmy = r.Real("swd_my_classes");
  p.SWDStD = r.Real("swd_sd_classes");
  p.DWDmy = r.Real("dwd_my");
  p.DWDStD = r.Real("dwd_sd");
  p.Aggreg = r.Real("aggreg");
  p.AreaHet = r.Real("area_het");
  p.RndHet = Keyword(r.Text("rnd_het"), kText7);
  p.FracM = Keyword(r.Text("frac_m"), kText7);
  p.Scale1 = r.Real("scale1");
  p.Scale2 = r.Real("scale2");
  p.Birth = r.Real("birth_rate_per_cycle");
  p.mig = r.Real("mig_rate_per_cycle");
  p.SpecRate = r.Real("spec_rate_per_cycle");
  p.DivInd = Keyword(r.Text("div_ind"), kText7);
  p.DFix = r.Real("d_fix");
  p.GridHet = Keyword(r.Text("grid_het"), kText7);
  // SpecM and Succ take the width kText4, where the other padded keywords take kText7.
  p.SpecM = Keyword(r.Text("spec_m"), kText4);
  p.Succ = Keyword(r.Text("succ"), kText4);
  p.Disp = r.Real("disp");
  p.Model = r.Text("model");
  p.ConstK = r.Real("const_k");
  p.ConstX = r.Real("const_x");
  p.TruncF = r.Real("trunc_f");
  p.PrintInitial = r.Text("print_initial") == "true" ? YesNo::yes : YesNo::no;
  return p;
}

// Runs the program's own header writer on a string stream, so the rebuilt header follows a change
// of its format and the comparison tests the settings read back from the sets table.
Lines HeaderLines(const RunSettings& p) {
  std::ostringstream text;
  ResultFile file;
  file.OpenOn(text, "h");
  WriteParameterHeader(file, p);
  // The qualified name reaches the function that splits a text into lines; plain Lines is the
  // vector alias declared above.
  return varokin::testing::Lines(text.str());
}

void Append(Lines& to, const Lines& lines) { to.insert(to.end(), lines.begin(), lines.end()); }

// Eight blanks take the place of the label and its separating blank in the S, N and Alpha lines,
// so values stand in the same columns as there. The values 3 and 12 give 8 + 7 + 1 + 7 = 23
// characters.
std::string UnitValueLine(const std::vector<int64_t>& values) {
  std::string line = X(8);
  for (size_t j = 0; j < values.size(); ++j) line += (j > 0 ? X(1) : "") + I(values[j], 7);
  return line;
}

// Serves both the placed community of the Distribution file and the total sample of the Sample
// file, whose rows share the community table and its columns.
CommunityMeasures MeasuresOf(const TableRow& r) {
  CommunityMeasures c;
  c.S = static_cast<int32_t>(r.Integer("species_richness"));
  c.N = r.Real("individuals");
  c.biomass = r.Real("biomass");
  c.sdLog2 = r.Real("sd_log2_abundance");
  c.rankSlope = r.Real("rank_abundance_slope");
  c.rankInter = r.Real("rank_abundance_intercept");
  c.diversity = r.Real("diversity");
  c.evenness = r.Real("evenness");
  c.alpha = r.Real("fisher_alpha");
  c.theta = r.Real("theta_2n_spec_rate");
  return c;
}

Lines DistributionLines(const Tables& t, const TableRow& set, const RunSettings& p) {
  const int64_t k = set.Integer("set");
  Lines lines = HeaderLines(p);
  std::vector<float> classes;
  for (const TableRow* r : t.Of("weight_classes", k)) classes.push_back(r->Real("expected_species"));
  // A set without weight class rows adds no line here; an empty class line would be searched for
  // in the file and not found.
  if (!classes.empty()) lines.push_back(WeightClassLine(classes));
  for (const TableRow* r : t.Of("species", k)) {
    // The 0.0f fills a member that SpeciesTableRow does not print, as the expected rows in
    // species_table_lines_test.cpp show, so no column is needed for it.
    lines.push_back(SpeciesTableRow(SpeciesRow{r->Real("species"), r->Real("weight"), r->Real("target_individuals"),
                                               r->Real("placed_individuals"), r->Real("density_boundary"), 0.0f,
                                               r->Real("genus"), r->Real("family")}));
  }
  for (const TableRow* r : t.Of("community", k)) {
    if (r->Text("community") == "placed") lines.push_back(AssemblageLine(MeasuresOf(*r)));
  }
  return lines;
}

Lines SampleLines(const Tables& t, const TableRow& set, const RunSettings& p) {
  const int64_t k = set.Integer("set");
  Lines lines = HeaderLines(p);
  for (const TableRow* r : t.Of("species_samples", k)) {
    SampledSpecies s;
    s.speciesNumber = r->Integer("species");
    s.weight = r->Real("weight");
    s.measures = {r->Real("individuals_sampled"), r->Real("mean_density_per_cell"), r->Real("density_sd_per_cell"),
                  r->Real("log2_mean_density"), r->Real("lloyd_patchiness")};
    s.densityBoundary = r->Real("density_boundary_sampled");
    s.genus = r->Integer("genus");
    s.family = r->Integer("family");
    lines.push_back(SampleSpeciesRow(s));
  }
  for (const TableRow* r : t.Of("community", k)) {
    if (r->Text("community") != "total_sample") continue;
    lines.push_back(TotalSampleLine(MeasuresOf(*r), p));
    // The sampled area is checked against the value computed from the settings as well as through
    // the rebuilt line. The comparison is exact, with no tolerance.
    EXPECT_EQ(r->Real("sampled_area_cells"), SampledArea(p));
  }
  return lines;
}

LineFit FitOf(const TableRow& r) { return LineFit{r.Real("intercept"), r.Real("slope"), r.Real("r_squared")}; }

Lines AnalysisLines(const Tables& t, const TableRow& set, const RunSettings& p) {
  const int64_t k = set.Integer("set");
  Lines lines = HeaderLines(p);
  std::string areas, squares;
  for (const TableRow* r : t.Of("sample_units", k)) {
    // Each area is followed by a blank, the last one too. That trailing blank must stay, since
    // ExpectRebuilt compares whole lines character by character.
    areas += ITrunc(r->Double("sample_area_cells"), 6) + X(1);
    // An empty square area is skipped without leaving a gap, and if no unit has one the whole line
    // is left out below.
    if (!r->Empty("square_area_cells")) squares += ITrunc(r->Double("square_area_cells"), 6) + X(1);
  }
  lines.push_back(areas);
  if (!squares.empty()) lines.push_back(squares);
  const auto curves = t.Of("sample_size_curves", k);
  const auto fits = t.Of("area_fits", k);
  // Both positions run on across the sample sizes, because the curve and fit rows of a set lie one
  // after the other. Sizes of 2 and 4 units take curve rows 0-1 and 2-5, and fit rows 0-2 and 3-5.
  // Resetting either inside the loop would reread the first size's rows.
  size_t curve = 0, fit = 0;
  for (const TableRow* r : t.Of("sample_sizes", k)) {
    SampleSizeCurves c;
    c.samples = static_cast<int32_t>(r->Integer("sample_units"));
    c.summary = {static_cast<int32_t>(r->Integer("assemblage_richness")),
                 r->Real("species_per_unit_area"),
                 static_cast<int32_t>(r->Integer("species_sampled")),
                 r->Real("relative_species_density"),
                 r->Real("bootstrap_summand"),
                 c.samples,
                 static_cast<int32_t>(r->Integer("singletons")),
                 static_cast<int32_t>(r->Integer("doubletons"))};
    // Index 0 is a filler, so that the value for k units stands at index k.
    c.speciesByUnitsOccupied = {0};
    c.newSpeciesPerUnit = {0.0f};
    c.endemicsPerUnit = {0};
    c.speciesCurve = {0.0f};
    for (int32_t i = 1; i <= c.samples; ++i, ++curve) {
      const TableRow& row = *curves.at(curve);
      // Catches a curve row that is missing or out of order, which would otherwise shift the rows
      // of the sizes that follow.
      EXPECT_EQ(row.Integer("k"), i);
      c.speciesByUnitsOccupied.push_back(static_cast<int32_t>(row.Integer("species_in_k_units")));
      c.newSpeciesPerUnit.push_back(row.Real("new_species"));
      c.endemicsPerUnit.push_back(static_cast<int32_t>(row.Integer("endemics")));
      c.speciesCurve.push_back(row.Real("species_curve"));
    }
    // Three fits belong to a sample size and are taken in table order; at() throws if the table
    // runs short.
    c.fits = {FitOf(*fits.at(fit)), FitOf(*fits.at(fit + 1)), FitOf(*fits.at(fit + 2))};
    fit += 3;
    for (const std::string& line : SampleSizeLines(c)) lines.push_back(line);
  }
  // A set without a scaling_fits row adds no scaling lines. The three lists below again start with
  // a filler at index 0.
  for (const TableRow* r : t.Of("scaling_fits", k)) {
    HabitatScaling s;
    s.rulerLengths = {0};
    s.variances = {0.0f};
    s.surfaceLengths = {0.0f};
    for (const TableRow* e : t.Of("scaling", k)) {
      s.rulerLengths.push_back(static_cast<int32_t>(e->Integer("ruler_length_cells")));
      s.variances.push_back(e->Real("variance"));
      s.surfaceLengths.push_back(e->Real("surface_length"));
      // The entries alternate between the diagonals: odd entries belong to diagonal 1, even ones
      // to diagonal 2.
      EXPECT_EQ(e->Integer("diagonal"), e->Integer("entry") % 2 == 1 ? 1 : 2);
    }
    // The filler at index 0 is not an entry, hence the 1 taken off.
    s.listed = static_cast<int32_t>(s.rulerLengths.size() - 1);
    s.summary = {static_cast<int32_t>(r->Integer("super_terms")),
                 static_cast<int32_t>(r->Integer("regression_entries")),
                 r->Real("variance_intercept"),
                 r->Real("variance_slope"),
                 r->Real("surface_intercept"),
                 r->Real("surface_slope")};
    // The dimensions are derived from the summary rather than stored in it, so their columns are
    // compared with what its methods compute from the fits read back.
    EXPECT_EQ(r->Real("variance_dimension"), s.summary.VarianceDimension());
    EXPECT_EQ(r->Real("surface_dimension"), s.summary.SurfaceDimension());
    for (const std::string& line : ScalingLines(s)) lines.push_back(line);
  }
  return lines;
}

// The rows of a sample-state block: the species with an individual in a
// unit (rows of none are left out of the tables), then S, N and alpha.
Lines StateBlock(const std::vector<const TableRow*>& counts, const std::vector<const TableRow*>& measures,
                 int32_t units, bool withSpecies) {
  // The last three lines of the result are the S, N and Alpha lines whatever the input, and
  // CellsLines relies on that when it cuts them off. With no measures they hold just their labels.
  Lines lines;
  if (withSpecies) {
    std::vector<int32_t> row;
    // -1 stands for no species yet, so the flush made at the first row writes nothing.
    int64_t species = -1;
    auto flush = [&] {
      if (species >= 0) lines.push_back(UnitCountsRow(species, row));
    };
    for (const TableRow* r : counts) {
      // A change of species number ends the row being built, so the rows of a species must lie
      // together in the table; scattered rows would come out as several lines.
      if (r->Integer("species") != species) {
        flush();
        species = r->Integer("species");
        // One slot more than there are units lets the unit number serve as the index, and units
        // without a table row keep 0. With 3 units, a species with 4 individuals in unit 1 and 2
        // in unit 3 gives {0, 4, 0, 2}.
        row.assign(static_cast<size_t>(units) + 1, 0);
      }
      row.at(static_cast<size_t>(r->Integer("unit"))) = static_cast<int32_t>(r->Integer("count"));
    }
    // The loop writes a species when the next one begins, so the last one is still waiting here.
    // With no rows at all, species is still -1 and nothing is added.
    flush();
  }
  std::string s = A("S", 7), n = A("N", 7), alpha = A("Alpha", 7);
  for (const TableRow* r : measures) {
    s += " " + I(static_cast<int64_t>(r->Real("species_richness")), 7);
    n += " " + I(static_cast<int64_t>(r->Real("individuals")), 7);
    alpha += " " + F(r->Real("fisher_alpha"), 7, 2);
  }
  Append(lines, {s, n, alpha});
  return lines;
}

// The rows of one table and set taken at one moment (and cycle), in order.
std::vector<std::vector<const TableRow*>> Blocks(const std::vector<const TableRow*>& rows) {
  // A new block starts where the moment or the cycle differs from the row before. Only
  // neighbouring rows are compared, so the table's order decides the blocks.
  std::vector<std::vector<const TableRow*>> blocks;
  std::string key;
  for (const TableRow* r : rows) {
    const std::string next = r->Text("moment") + "/" + r->Text("cycle");
    if (blocks.empty() || next != key) blocks.emplace_back();
    key = next;
    blocks.back().push_back(r);
  }
  return blocks;
}

std::vector<const TableRow*> AtMoment(const std::vector<const TableRow*>& rows, const std::string& moment,
                                      const std::string& cycle) {
  // An empty cycle selects the rows whose cycle field is empty, such as those taken before or
  // after the dynamics.
  std::vector<const TableRow*> at;
  for (const TableRow* r : rows) {
    if (r->Text("moment") == moment && r->Text("cycle") == cycle) at.push_back(r);
  }
  return at;
}

Lines UnitPositionLines(const Tables& t, int64_t k) {
  std::vector<int64_t> x, y;
  for (const TableRow* r : t.Of("sample_units", k)) {
    x.push_back(r->Integer("x"));
    y.push_back(r->Integer("y"));
  }
  return {UnitValueLine(x), UnitValueLine(y)};
}

Lines CellsLines(const Tables& t, const TableRow& set, const RunSettings& p) {
  const int64_t k = set.Integer("set");
  Lines lines = HeaderLines(p);
  // For these three designs the file shows the area of each unit; for the others it shows the x
  // and y positions.
  if (p.Method == SampleDesign::seq || p.Method == SampleDesign::ind || p.Method == SampleDesign::oct) {
    std::vector<int64_t> areas;
    for (const TableRow* r : t.Of("sample_units", k)) {
      const double area = r->Double("unit_area_cells");
      // An area of 2^32 cells or more is expected as 0 in the file: 4294967295 is kept, 4294967296
      // becomes 0.
      areas.push_back(area < 4294967296.0 ? static_cast<int64_t>(area) : 0);
    }
    lines.push_back(UnitValueLine(areas));
  } else {
    Append(lines, UnitPositionLines(t, k));
  }
  const auto measures = t.Of("unit_measures", k);
  const auto counts = t.Of("unit_counts", k);
  // This block has no species rows, just S, N and Alpha, and is left out when the set has no
  // measures from before the dynamics.
  if (!AtMoment(measures, "before_dynamics", "").empty())
    Append(lines, StateBlock({}, AtMoment(measures, "before_dynamics", ""), p.maxSa, false));
  // An empty births field means that the set has no counts of a last cycle, and so no counts line.
  if (!set.Empty("last_cycle_births")) {
    lines.push_back(CountsLine(CycleCounters{
        set.Integer("last_cycle_births"), set.Integer("last_cycle_deaths"), set.Integer("last_cycle_emigrations"),
        set.Integer("last_cycle_immigrations"), set.Integer("last_cycle_source_births")}));
  }
  if (set.Text("constructed") == "true") {
    lines.push_back(SpeciesDataLine(static_cast<int32_t>(set.Integer("species_rows_at_end"))));
    // Just the species rows are wanted here, so no measures are passed and the three label lines
    // that StateBlock still adds are dropped.
    const Lines after = StateBlock(AtMoment(counts, "after_dynamics", ""), {}, p.maxSa, true);
    lines.insert(lines.end(), after.begin(), after.end() - 3);
  }
  return lines;
}

Lines SuccessionLines(const Tables& t, const TableRow& set, const RunSettings& p) {
  const int64_t k = set.Integer("set");
  Lines lines;
  // The header, positions and species line depend on the study and on PrintInitial, while the
  // blocks below are added whenever the table has rows for them.
  if (p.Succ == StudyMode::main || p.Succ == StudyMode::succ || p.PrintInitial == YesNo::yes) {
    lines = HeaderLines(p);
    Append(lines, UnitPositionLines(t, k));
    lines.push_back(SpeciesDataLine(p.Species));
  }
  const auto counts = t.Of("unit_counts", k);
  // The blocks are formed from the measures, not the counts: a moment at which no unit holds an
  // individual has no count rows, yet its S, N and Alpha lines must still be found.
  for (const auto& block : Blocks(t.Of("unit_measures", k))) {
    const std::string& moment = block.front()->Text("moment");
    // These measures belong to the Cells file, where CellsLines places them.
    if (moment == "before_dynamics") continue;
    Append(lines, StateBlock(AtMoment(counts, moment, block.front()->Text("cycle")), block, p.maxSa, true));
  }
  return lines;
}

Lines CycleLines(const Tables& t, int64_t k) {
  Lines lines;
  for (const TableRow* r : t.Of("time_series", k)) {
    lines.push_back(StudyProgressLine(
        CycleReport{r->Integer("cycle"), r->Integer("individuals_handled"),
                    CycleCounters{r->Integer("births"), r->Integer("deaths"), r->Integer("emigrations"),
                                  r->Integer("immigrations"), r->Integer("source_births")}}));
  }
  return lines;
}

Lines GridLines(const Tables& t, int64_t k) {
  Lines lines;
  for (const TableRow* r : t.Of("diagonals", k)) {
    lines.push_back(
        GridRow(static_cast<int32_t>(r->Integer("position")), r->Real("first_diagonal"), r->Real("second_diagonal")));
  }
  return lines;
}

// A species row of a sample-state block with no individual in any unit.
bool EmptySpeciesRow(const std::string& line) {
  // The line may hold only blanks and digits, which keeps out the S, N and Alpha lines. After the
  // seven columns of the species number there may be only blanks and zeros: "     12       0
  // 0" passes, "     12       0       3" does not.
  if (line.size() < 7 || line.find_first_not_of(" 0123456789") != std::string::npos) return false;
  return line.substr(7).find_first_not_of(" 0") == std::string::npos;
}

// Checks that the rebuilt lines of each stream stand in the file in their
// order, and that every other line of the file is a heading.
void ExpectRebuilt(const std::string& name, const std::string& text, const std::vector<Lines>& streams,
                   size_t headingLines, const std::set<std::string>& headings, bool emptyRowsLeftOut) {
  SCOPED_TRACE(name);
  const Lines file = varokin::testing::Lines(text);
  // Marks the lines already claimed, so that two equal rebuilt lines need two equal lines in the
  // file.
  std::vector<bool> matched(file.size(), false);
  for (const Lines& stream : streams) {
    // Each stream is searched from the top again, so streams may interleave in the file. Within a
    // stream the search goes on after the last match, which enforces the order.
    size_t at = headingLines;
    for (const std::string& line : stream) {
      while (at < file.size() && (matched[at] || file[at] != line)) ++at;
      // A line not found ends the whole check, so the leftover lines are examined only once all
      // streams have been placed.
      ASSERT_LT(at, file.size()) << "not in the file, in this order: '" << line << "'";
      matched[at++] = true;
    }
  }
  for (size_t i = headingLines; i < file.size(); ++i) {
    // A leftover line passes if it is a known heading or, where the caller allows it, a species
    // row of zeros, which the tables do not hold.
    if (matched[i] || headings.contains(file[i]) || (emptyRowsLeftOut && EmptySpeciesRow(file[i]))) continue;
    ADD_FAILURE() << "line " << i + 1 << " comes from no table: '" << file[i] << "'";
  }
}

const std::string& FileNamed(const TableRun& run, const std::string& stem) {
  for (const auto& [name, text] : run.files) {
    if (name.starts_with(stem)) return text;
  }
  // Static, so that the returned reference outlives the call. A run without a Grid file gets this
  // empty text and passes as long as no grid lines are expected.
  static const std::string kNone;
  return kNone;
}

void ExpectEveryFieldInTheTables(const TableRun& run, size_t expectedSets) {
  const Tables t(run);
  const Table& sets = t.byName.at("sets");
  ASSERT_EQ(sets.rows.size(), expectedSets) << run.console;
  // Succession has two streams: the state blocks and the cycle lines come from different tables,
  // and their order relative to each other is not checked.
  std::vector<Lines> distribution(1), sample(1), analysis(1), cells(1), succession(2), grid(1);
  for (const TableRow& set : sets.rows) {
    const RunSettings p = SettingsOf(set);
    const int64_t k = set.Integer("set");
    // The exact comparison needs the same float arithmetic as the program. With minD 1.5 on a grid
    // of side 10 the value is 1.5 / 100 = 0.015.
    EXPECT_EQ(set.Real("min_d_per_cell"), p.minD / (static_cast<float>(p.Areal) * static_cast<float>(p.Areal)));
    Append(distribution[0], DistributionLines(t, set, p));
    Append(sample[0], SampleLines(t, set, p));
    Append(analysis[0], AnalysisLines(t, set, p));
    Append(cells[0], CellsLines(t, set, p));
    Append(succession[0], SuccessionLines(t, set, p));
    Append(succession[1], CycleLines(t, k));
    if (set.Text("grid_file") == "true") Append(grid[0], GridLines(t, k));
  }
  // Lines that stand for no table value. They are matched whole, so a change of one blank in a
  // heading must be repeated here.
  const std::set<std::string> headings = {
      " ",
      " No. of species per weight class",
      SpeciesTableHeading(),
      AssemblageHeading(),
      SampleSpeciesHeading(),
      TotalSampleHeading(),
      " Coordinates of Cells",
      " Area sequentially sampled",
      " Area independently sampled",
      " Area sampled from octaves",
      "Start colonization",
      "Start succession",
      "Totally cleared cell:    x-coord.:    2 y-coord.:    2",
      "Partially cleared cell:  x-coord.:    3 y-coord.:    3",
  };
  // The number after the streams is how many lines at the top of the file are left unchecked:
  // twelve for Analysis, none for Cells and Succession. The last argument allows species rows of
  // zeros.
  ExpectRebuilt("Distribution", FileNamed(run, "Distribution"), distribution, 1, headings, false);
  ExpectRebuilt("Sample", FileNamed(run, "Sample"), sample, 1, headings, false);
  ExpectRebuilt("Analysis", FileNamed(run, "Analysis"), analysis, 12, headings, false);
  ExpectRebuilt("Cells", FileNamed(run, "Cells"), cells, 0, headings, true);
  ExpectRebuilt("Succession", FileNamed(run, "Succession"), succession, 0, headings, true);
  ExpectRebuilt("Grid", FileNamed(run, "Grid"), grid, 2, headings, false);
}

// A file that cannot be opened gives an empty text, not an error; the batch test then fails in
// replace, since find returns npos.
std::string ReadExample(const std::string& name) {
  std::ifstream in(std::string(VAROKIN_TEST_DATA) + "/../../examples/" + name, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(TableFields, ExampleBatchEveryFieldFromTheTables) {
  std::string answers = ReadExample("batch-answers.txt");
  // The 12 is the length of "../batch.txt". The run has to find the batch under its plain name.
  answers.replace(answers.find("../batch.txt"), 12, "batch.txt");
  ExpectEveryFieldInTheTables(RunBatchWithTables(answers, ReadExample("batch.txt"), 7), 3);
}

// Random small sets of every design and study, with and without the
// initial distribution and the Grid file.
std::string RandomBatch(uint32_t seed, int sets) {
  // The draws are made in the order written, so adding or moving one changes the sets that a seed
  // stands for.
  std::mt19937 random(seed);
  auto pick = [&random](std::initializer_list<const char*> choices) {
    return std::string(*(choices.begin() + std::uniform_int_distribution<size_t>(0, choices.size() - 1)(random)));
  };
  auto number = [&random](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  std::string batch;
  for (int k = 0; k < sets; ++k) {
    const int areal = number(6, 14);
    // maxSa stays within the grid side, and StepSa below is at most 3 and at most maxSa: with
    // maxSa 2 the step is 1 or 2.
    const int maxSa = number(2, areal);
    const bool fractal = number(0, 1) == 1;
    const ParameterSet set = With(BaseSet(), {{"Areal", std::to_string(areal)},
                                              {"SampA", std::to_string(areal)},
                                              {"maxSa", std::to_string(maxSa)},
                                              {"minSa", "1"},
                                              {"StepSa", std::to_string(number(1, std::min(3, maxSa)))},
                                              {"Method", pick({"seq", "dep", "ind", "oct", "lin", "all"})},
                                              {"Species", std::to_string(number(3, 25))},
                                              {"IndFac", pick({"0.1", "0.5", "1.0", "2.0"})},
                                              {"AreaHet", fractal ? "2.0" : "0.0"},
                                              {"FracM", pick({"rmd", "super"})},
                                              {"Scale1", "2.5"},
                                              {"SpecM", pick({"r", "p"})},
                                              {"SpecRate", pick({"0.0", "0.01"})},
                                              {"DivInd", pick({"sha", "simp", "evar"})},
                                              {"Succ", pick({"no", "succ"})},
                                              {"Disp", pick({"1.0", "0.5", "0.0"})}});
    const std::string file = BatchFile(set);
    // The first line of a batch file may appear once, so it is cut from every set after the first.
    batch += k == 0 ? file : file.substr(file.find('\n') + 1);
  }
  return batch;
}

TEST(TableFields, RandomSetsEveryFieldFromTheTables) {
  for (uint32_t seed : {1u, 2u, 3u}) {
    SCOPED_TRACE("batch seed " + std::to_string(seed));
    // Seed 2 answers yes where the others answer no, which covers runs with the initial
    // distribution and the Grid file as well as without.
    const std::string answers = seed == 2 ? "s\nX\nyes\nyes\ng\nyes\nbatch.txt\n" : "s\nX\nno\nno\ng\nyes\nbatch.txt\n";
    ExpectEveryFieldInTheTables(RunBatchWithTables(answers, RandomBatch(seed, 6), static_cast<int32_t>(seed)), 6);
  }
}

// The tables change nothing of the result files: a console batch run with
// the same answers and seed writes the same files.
TEST(TableFields, ResultFilesAsWithoutTables) {
  const std::string batch = RandomBatch(4, 4);
  const std::string answers = "s\nX\nyes\nyes\ng\nyes\nbatch.txt\n";
  const TableRun withTables = RunBatchWithTables(answers, batch, 11);
  // Batch, answers and seed must equal those of the run above, or the random draws would differ
  // and the files with them.
  const ProgramRun console = RunProgramWith(answers + "\n", {{"batch.txt", batch}}, 11);
  for (const auto& [name, text] : withTables.files) {
    // Stops at a missing file, so the at() below cannot throw.
    ASSERT_TRUE(console.files.contains(name)) << name;
    EXPECT_EQ(text, console.files.at(name)) << name;
  }
}

}  // namespace
}  // namespace varokin::testing
