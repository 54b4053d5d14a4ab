/*
 * Describes the result tables as data: the name and meaning of each table, and the name, type,
 * unit and meaning of each column. The column lists are constants except that of the sets table,
 * which SetsColumns puts together at run time around the columns of the parameter table. Tables
 * gathers the lists into one array in which a table's position is its Table enumerator, and
 * AllTables, SchemaOf and the recorder's own lookup rely on that order. Rows are written by
 * position, so a column added, moved or removed here needs the same change where TableRecorder
 * writes the row.
 */
#include "results/table_schema.h"

#include <array>
#include <iterator>
#include <vector>

#include "params/parameter_columns.h"

namespace varokin {

namespace {

using enum ColumnType;

// These columns stand apart from the lists below because they belong to every table: the recorder
// starts each row from a RowKey of set number and replicate, in this order. Together they tie the
// rows of different tables to one run of a set. A console set has replicate 1.
constexpr TableColumn kKeys[] = {
    {"set", integer, "", "number of the parameter set in the parameter file, from 1"},
    {"replicate", integer, "", "replicate of the parameter set, from 1"},
};

// The sets table: what identifies the set and how it ran, then its
// parameters (from the parameter column table), then what it came to.
constexpr TableColumn kSetsIdentity[] = {
    {"label", string, "", "the parameter table's label of the set; empty without one"},
    {"stream_seed", integer, "", "seed the set's random stream started from, 0 to 4294967295"},
    {"engine", string, "", "engine that computed the dynamics: fast or reference"},
    {"program_version", string, "", "version of varokin that made the tables"},
    {"source", string, "", "where the species came from: g generated, m or o rank-order distributions from a file"},
    {"body_weights", boolean, "", "the distribution file carried a body weight per species"},
    {"print_initial", boolean, "", "the initial sampled community was recorded"},
    {"grid_file", boolean, "", "the Grid file was asked for"},
};

// WriteSetRow fills these after the parameters. Some stay empty as a group: the three columns of
// the adjusted classes, the five counts of the last cycle, the four console estimates and the four
// on richness. An unjudged verdict stands alone, with the three columns after it empty. In the
// console formula, N = 1000 and v = 0.001 give 4 x 1 x ln(501), about 24.9 species.
constexpr TableColumn kSetsOutcome[] = {
    {"max_individuals", number, "individuals", "largest number of individuals on the whole grid"},
    {"class_used", integer, "weight classes", "Class after the species assignment adjusted it; empty when not built"},
    {"swd_my_used_classes", number, "weight classes", "SWDmy after the species assignment; empty when not built"},
    {"swd_sd_used_classes", number, "weight classes", "SWDStD after the species assignment; empty when not built"},
    {"constructed", boolean, "", "the community was built and the dynamics ran"},
    {"individuals_placed", integer, "individuals", "individuals on the whole grid after placement"},
    {"total_individuals", integer, "individuals",
     "N, the metacommunity's size as the dynamics count it: their goal is ind_fac x N individuals handled, and the "
     "console's estimates and theta_2n_spec_rate use it; individuals_placed for a generated community, the sum of the "
     "file's abundances for species from a distribution file (which placement scales by max_d)"},
    {"cycles_run", integer, "cycles", "cycles of the dynamics completed"},
    {"individuals_handled", integer, "individuals", "individuals the dynamics handled"},
    {"species_rows_at_end", integer, "species",
     "rows of the species table after the dynamics (the species number of the Cells file): a new species takes the "
     "row of one that died out where there is one, so this counts neither the species alive nor every species born"},
    {"species_alive_at_end", integer, "species",
     "species with at least one individual on the whole grid after the dynamics (the grid_after_dynamics row of "
     "community)"},
    {"last_cycle_births", integer, "individuals", "births of the last cycle of the dynamics"},
    {"last_cycle_deaths", integer, "individuals", "deaths of the last cycle"},
    {"last_cycle_emigrations", integer, "individuals", "emigrations of the last cycle"},
    {"last_cycle_immigrations", integer, "individuals", "immigrations of the last cycle"},
    {"last_cycle_source_births", integer, "individuals",
     "compensating births in the source cells of immigrations in the last cycle"},
    {"console_new_species_per_cycle", number, "species per cycle",
     "the console program's estimate before the dynamics: total_individuals x birth_rate x spec_rate, "
     "the expected new species of a cycle"},
    {"console_species_at_equilibrium", integer, "species",
     "the console program's estimate before the dynamics of the species at equilibrium: a formula of the settings "
     "(for SpecM p and 0 < SpecRate < 1: 4 v^2 N^2 ln(1 + 1/(2v)) with N total_individuals, v spec_rate), "
     "not the richness the run reaches (see grid_series and richness_verdict)"},
    {"console_species_at_equilibrium_kind", string, "",
     "which console line gave it: expected (\"Expected number of species at equlibrium\"), exact (\"Number of "
     "species at equilibrium\") or maximum (\"Maximum number of species at equilibrium\")"},
    {"console_runtime_estimate_seconds", integer, "seconds",
     "the console program's run-time estimate before the dynamics, from console_species_at_equilibrium"},
    {"richness_verdict", string, "",
     "whether the species richness of the whole grid levelled off by the end of the dynamics, by the trend of "
     "species_alive over the last two thirds of the progress reports of grid_series against its spread "
     "(docs/equilibrium.md): levelled_off, still_rising, still_falling, or not_judged (fewer than 15 progress "
     "reports); empty when the dynamics did not run"},
    {"richness_window_reports", integer, "progress reports",
     "progress reports in the last two thirds of the run, that the verdict is drawn from"},
    {"richness_change", number, "species",
     "change of the whole grid's species over the last two thirds of the progress reports, by the least-squares "
     "line of species_alive over individuals_handled (grid_series)"},
    {"richness_spread", number, "species",
     "standard deviation of the whole grid's species over the last two thirds of the progress reports"},
};

// Both kinds of real map to number, since a value that may be absent is written as an empty field
// and needs no type of its own.
ColumnType TypeOf(ParameterColumn::Kind kind) {
  switch (kind) {
    case ParameterColumn::Int:
      return integer;
    case ParameterColumn::Real:
    case ParameterColumn::OptionalReal:
      return number;
    case ParameterColumn::Text:
      return string;
  }
  // Reached only by a value outside the enumerators; string is the type that accepts whatever text
  // the field holds.
  return string;
}

// Builds the headings of the sets table in the order WriteSetRow writes the values: identity,
// parameters, outcome. A new identity or outcome column has to be added in both places, while a
// new parameter column reaches both through ParameterColumns.
std::vector<TableColumn> SetsColumns() {
  std::vector<TableColumn> columns(std::begin(kSetsIdentity), std::end(kSetsIdentity));
  // A parameter gives one column for each entry of its sets list: two entries, such as the value
  // as given and the value in force, give two columns next to each other, and an empty list gives
  // none. The type comes from the parameter, the name, unit and description from the entry.
  for (const ParameterColumn& parameter : ParameterColumns()) {
    for (const SetsColumn& shown : parameter.sets)
      columns.push_back({shown.name, TypeOf(parameter.kind), shown.unit, shown.description});
  }
  columns.insert(columns.end(), std::begin(kSetsOutcome), std::end(kSetsOutcome));
  return columns;
}

// The upper bound belongs to the class and the lower does not: a weight of 8 is in class 3, since
// 4 < 8 <= 8, and a weight of 9 is in class 4. The recorder numbers the classes from 1 in the
// order they are handed over.
constexpr TableColumn kWeightClasses[] = {
    {"weight_class", integer, "", "body-weight class q: weights above 2^(q-1) up to 2^q"},
    {"expected_species", number, "species", "expected species of the class (generated communities)"},
};

// Holds the state after placement only; what became of the species is in grid_species. The target
// and the placed individuals are separate columns because placement need not reach the target.
// Class 1 takes in weights of 1 and less as well, so a weight of 0.5 is in class 1 although 2^0 is
// 1.
constexpr TableColumn kSpecies[] = {
    {"species", integer, "", "species number (0: a free row)"},
    {"weight", number, "", "body weight"},
    {"weight_class", integer, "", "body-weight class of the weight: 2^(q-1) < weight <= 2^q (1 for weights up to 2)"},
    {"target_individuals", number, "individuals", "individuals the species was to get (OrigInd)"},
    {"placed_individuals", number, "individuals", "individuals placed on the grid (AssInd)"},
    {"density_boundary", number, "individuals", "expected individuals before the fluctuation"},
    {"genus", integer, "", "genus number"},
    {"family", integer, "", "family number"},
};

constexpr TableColumn kCommunity[] = {
    {"community", string, "",
     "which community and moment: placed (the individuals as placed on the whole grid, before the dynamics: the "
     "community line of the Distribution file), grid_after_dynamics (the whole grid when the dynamics have ended, "
     "before sampling; its species are in grid_species) or total_sample (all sample units together, after the "
     "dynamics: the total-sample line of the Sample file)"},
    {"species_richness", integer, "species", "species with at least one individual"},
    {"individuals", number, "individuals", "individuals, all species together"},
    {"biomass", number, "", "sum of weight x individuals over the species"},
    {"sd_log2_abundance", number, "", "standard deviation of the log2 abundances of the species"},
    {"rank_abundance_slope", number, "",
     "slope of ln(abundance / individuals) over rank, middle half of the ranks; 0 with fewer than 5 species"},
    {"rank_abundance_intercept", number, "", "its intercept"},
    {"diversity", number, "",
     "the index div_ind chooses: shannon_diversity, simpson_diversity or evar_diversity (as the files show it)"},
    {"evenness", number, "", "that index's evenness: shannon_evenness, simpson_evenness or evar_evenness"},
    {"shannon_diversity", number, "",
     "Shannon's H = -sum p ln p over the species, p = abundance / individuals; 0 with one species"},
    {"shannon_evenness", number, "", "H / ln(species_richness); 0 with one species or all species equally abundant"},
    {"simpson_diversity", number, "", "inverse Simpson index 1 / sum p^2; 0 with one species"},
    {"simpson_evenness", number, "",
     "inverse Simpson over species_richness; 0 with one species or all species equally abundant"},
    {"evar_diversity", number, "", "species_richness x evar_evenness (the files' Evar diversity); 0 with one species"},
    {"evar_evenness", number, "",
     "Smith and Wilson's Evar = 1 - 2/pi arctan(variance of ln abundance); 0 with one species or all species equally "
     "abundant"},
    {"fisher_alpha", number, "",
     "Fisher's alpha: the first value on a grid of steps of 0.01 above the root of S = alpha ln(1 + N / alpha); "
     "1000 when individuals <= species"},
    {"theta_2n_spec_rate", number, "",
     "the files' theta: 2 x total_individuals (of sets) x spec_rate, the same for every row of a set; not the theta "
     "of the neutral sampling theory (see theta_estimate)"},
    {"theta_estimate", number, "",
     "theta of the neutral sampling theory (Ewens) from this row's species S and individuals N: the root of "
     "S = sum over i = 0 .. N-1 of theta / (theta + i); 0 for one species, INF when S = N, empty for fewer than "
     "2 individuals"},
    {"sampled_area_cells", number, "cells", "area of the whole sample (total_sample only)"},
};

// One row per species handed over after the dynamics. The densities are per cell while the
// individuals and the density boundary refer to the whole sample, so the two kinds cannot be
// compared directly. A mean density of 8 has a log2 of 3, and one below 1 has a negative log2.
constexpr TableColumn kSpeciesSamples[] = {
    {"species", integer, "", "species number"},
    {"weight", number, "", "body weight"},
    {"individuals_sampled", number, "individuals", "individuals in all sample units"},
    {"mean_density_per_cell", number, "individuals per cell", "mean individuals per sampled cell"},
    {"density_sd_per_cell", number, "individuals per cell", "standard deviation of the single-cell counts"},
    {"log2_mean_density", number, "", "log2 of the mean density"},
    {"lloyd_patchiness", number, "", "Lloyd's index of patchiness (single-cell designs)"},
    {"density_boundary_sampled", number, "individuals", "expected individuals before fluctuation, per sampled area"},
    {"genus", integer, "", "genus number"},
    {"family", integer, "", "family number"},
};

// One row per sample size. With 5 species in the first unit and an assemblage of 50, the relative
// density is 0.1. In the bootstrap sum a species found in 1 of 4 units adds (3/4)^4 = 0.316, and
// one found in all 4 adds nothing.
constexpr TableColumn kSampleSizes[] = {
    {"sample_units", integer, "sample units", "sample size n: the first n sample units"},
    {"assemblage_richness", integer, "species",
     "species of the whole grid as placed, before the dynamics (the placed row of community), as the Analysis file "
     "gives it"},
    {"species_per_unit_area", number, "species", "mean species of the first unit"},
    {"species_sampled", integer, "species", "species in all n units"},
    {"relative_species_density", number, "", "species_per_unit_area over assemblage_richness"},
    {"bootstrap_summand", number, "species", "sum over the species found of (1 - q/n)^n"},
    {"singletons", integer, "species", "species in exactly one unit"},
    {"doubletons", integer, "species", "species in exactly two units"},
};

// k changes its meaning from column to column. In the row k = 2, species_in_k_units counts species
// that occur in exactly two units, whichever they are, while new_species and endemics speak of
// unit 2 itself. A sample size n has n rows, so the key within a set is sample_units and k
// together.
constexpr TableColumn kSampleSizeCurves[] = {
    {"sample_units", integer, "sample units", "sample size n"},
    {"k", integer, "", "position 1 .. n: a number of units (species_in_k_units) or a unit (the other columns)"},
    {"species_in_k_units", integer, "species", "species found in exactly k of the n units"},
    {"new_species", number, "species", "species first met in unit k, averaged over the random orders"},
    {"endemics", integer, "species", "species found only in unit k (ind and oct)"},
    {"species_curve", number, "species",
     "mean species accumulation curve at k units (single-cell designs) or species of unit k"},
};

// Three rows per sample size: both models for species and area, the power law alone for endemics.
// The intercept of a power law is K itself and not its logarithm: K = 2 and z = 0.5 give 2 x 4 = 8
// species at an area of 16. Three zeros together mark a fit that could not be made.
constexpr TableColumn kAreaFits[] = {
    {"sample_units", integer, "sample units", "sample size n"},
    {"relationship", string, "", "species_area or endemics_area"},
    {"model", string, "", "power (y = K A^z, intercept K) or exponential (y = a + b ln A)"},
    {"intercept", number, "", "K of a power law, a of the exponential model"},
    {"slope", number, "", "z of a power law, b of the exponential model"},
    {"r_squared", number, "", "variance explained; all three 0 when the fit cannot be made"},
};

// Position and unit area belong to the unit, but the last two columns belong to the sample size of
// the same number. Row 3 thus gives the area of unit 3 and, beside it, the areas listed for a
// sample of size 3.
constexpr TableColumn kSampleUnits[] = {
    {"unit", integer, "", "sample unit number"},
    {"x", integer, "", "x of the unit's cell (single-cell designs)"},
    {"y", integer, "", "y of the unit's cell (single-cell designs)"},
    {"unit_area_cells", number, "cells", "area of the unit"},
    {"sample_area_cells", number, "cells", "area the Analysis file lists for sample size unit (first area line)"},
    {"square_area_cells", number, "cells", "its second area line (seq, ind, oct): the square area; empty otherwise"},
};

// A combination of moment, unit and species with no row means a count of zero, so averages over
// units have to take the number of units from unit_measures. The first four columns are written by
// the same code for both tables and serve to join them.
constexpr TableColumn kUnitCounts[] = {
    {"moment", string, "", "placed, before_dynamics, study_start, progress_report or after_dynamics"},
    {"cycle", integer, "cycles", "cycle of the progress report; empty at other moments"},
    {"individuals_handled", integer, "individuals", "individuals handled at the progress report; empty otherwise"},
    {"unit", integer, "", "sample unit number"},
    {"species", integer, "", "species number"},
    {"count", integer, "individuals", "individuals of the species in the unit (zero counts are left out)"},
};

// Has a row for each unit even when nothing lives in it, unlike unit_counts. Cycle and individuals
// handled are filled only at a progress report; at the other moments the name of the moment alone
// tells the rows apart.
constexpr TableColumn kUnitMeasures[] = {
    {"moment", string, "", "placed, before_dynamics, study_start, progress_report or after_dynamics"},
    {"cycle", integer, "cycles", "cycle of the progress report; empty at other moments"},
    {"individuals_handled", integer, "individuals", "individuals handled at the progress report; empty otherwise"},
    {"unit", integer, "", "sample unit number"},
    {"species_richness", number, "species", "species with an individual in the unit"},
    {"individuals", number, "individuals", "individuals in the unit"},
    {"fisher_alpha", number, "", "Fisher's alpha of the unit (1000 when every individual is its own species)"},
};

// The event counts are those of the one cycle that had just ended, not sums since the last report.
// Adding up the rows gives the totals of the run only where each cycle had its own report.
constexpr TableColumn kTimeSeries[] = {
    {"cycle", integer, "cycles", "cycles completed at the progress report"},
    {"individuals_handled", integer, "individuals", "individuals handled by the run so far: the run's time"},
    {"births", integer, "individuals", "births of the cycle just completed"},
    {"deaths", integer, "individuals", "deaths of the cycle"},
    {"emigrations", integer, "individuals", "emigrations of the cycle"},
    {"immigrations", integer, "individuals", "immigrations of the cycle"},
    {"source_births", integer, "individuals", "compensating births in the source cells of immigrations"},
};

// The counterpart of the species table after the dynamics, before sampling. A species that was
// placed but has no row here has died out.
constexpr TableColumn kGridSpecies[] = {
    {"species", integer, "", "species number (new species of the dynamics included)"},
    {"weight", number, "", "body weight"},
    {"individuals", integer, "individuals", "individuals of the species on the whole grid after the dynamics"},
    {"genus", integer, "", "genus number"},
    {"family", integer, "", "family number"},
};

// The first row of a set, with cycle 0, is the state before the dynamics and gives the later ones
// their starting point. With a total of 1000 individuals, 5000 handled are a time of 5 in units of
// ind_fac. For 2 species among 3 individuals the theta estimate solves 2 = 1 + t / (t + 1) + t /
// (t + 2), which gives the square root of 2, about 1.41.
constexpr TableColumn kGridSeries[] = {
    {"cycle", integer, "cycles", "cycles completed: 0 before the dynamics, else at a progress report"},
    {"individuals_handled", integer, "individuals",
     "individuals handled by the dynamics so far (the run's time; over total_individuals of sets, in units of "
     "ind_fac)"},
    {"species_alive", integer, "species", "species with at least one individual on the whole grid"},
    {"individuals", integer, "individuals", "individuals on the whole grid"},
    {"fisher_alpha", number, "", "Fisher's alpha of species_alive and individuals (1000 when individuals <= species)"},
    {"theta_estimate", number, "",
     "theta of the neutral sampling theory from species_alive and individuals, as theta_estimate of community"},
};

// The two diagonals share one list and alternate in it, so a curve for one diagonal takes every
// second entry. A ruler length of 0 marks an entry without a measurement and has no logarithm, so
// it does not belong in a log-log plot.
constexpr TableColumn kScaling[] = {
    {"entry", integer, "", "entry of the scaling list, from 1"},
    {"diagonal", integer, "", "1: first diagonal (cells (i, i)), 2: second diagonal"},
    {"ruler_length_cells", integer, "cells", "increment (ruler length); 0 when no ruler length was measured"},
    {"variance", number, "", "variance of the habitat increments"},
    {"surface_length", number, "", "surface length of the habitat profile"},
};

constexpr TableColumn kScalingFits[] = {
    {"super_terms", integer, "", "terms of a super grid"},
    {"regression_entries", integer, "", "entries in the regression range"},
    {"variance_intercept", number, "", "intercept of log(variance) over log(increment)"},
    {"variance_slope", number, "", "its slope"},
    {"variance_dimension", number, "", "fractal dimension 2 - slope / 2"},
    {"surface_intercept", number, "", "intercept of log(surface length) over log(ruler length)"},
    {"surface_slope", number, "", "its slope"},
    {"surface_dimension", number, "", "fractal dimension 1 - slope"},
};

// Both diagonals are walked by the same position i, the second from the far end of x: on a grid
// with a side of 5, position 2 pairs cell (2, 2) with cell (4, 2).
constexpr TableColumn kDiagonals[] = {
    {"position", integer, "cells", "position i along the diagonals"},
    {"first_diagonal", number, "", "habitat of cell (i, i)"},
    {"second_diagonal", number, "", "habitat of cell (areal - i + 1, i)"},
};

// x and y count blocks, not cells, once the block side is above 1, so positions on the grid need
// the block size as a factor. Sets with a homogeneous habitat have no rows.
constexpr TableColumn kHabitat[] = {
    {"block_size_cells", integer, "cells",
     "side of the square blocks: 1 for the whole grid, else the grid as block means on at most 257 x 257 blocks"},
    {"x", integer, "", "x of the block (the cell when block_size_cells is 1)"},
    {"y", integer, "", "y of the block"},
    {"habitat", number, "", "habitat value of the cell, or the mean of the block's cells"},
};

// The position of each schema has to match its Table enumerator, because SchemaOf and the recorder
// index by it; a schema out of place would send rows to the wrong table without an error. A new
// table needs its enumerator, its entry at the same position and the size 18 raised in both
// places.
const std::array<TableSchema, 18>& Tables() {
  // Declared before kTables, which is built from it, and static so that the columns live as long
  // as the schema that uses them. Both are made once, at the first call.
  static const std::vector<TableColumn> kSets = SetsColumns();
  static const std::array<TableSchema, 18> kTables = {
      TableSchema{"sets", "one row per parameter set: its identity, every parameter and what the set came to", kSets},
      TableSchema{"weight_classes", "expected species per body-weight class", kWeightClasses},
      TableSchema{"species", "the species table after placement", kSpecies},
      TableSchema{"community",
                  "measures of three communities of a set: the whole grid as placed, the whole grid after the "
                  "dynamics and the total sample after them",
                  kCommunity},
      TableSchema{"species_samples", "per-species sample statistics after the dynamics", kSpeciesSamples},
      TableSchema{"sample_sizes", "summary of the species-area analysis per sample size", kSampleSizes},
      TableSchema{"sample_size_curves", "curves of the species-area analysis per sample size", kSampleSizeCurves},
      TableSchema{"area_fits", "species-area and endemics-area fits per sample size", kAreaFits},
      TableSchema{"sample_units", "the sample units: position and area", kSampleUnits},
      TableSchema{"unit_counts", "individuals of each species in each sample unit, long form, zero counts left out",
                  kUnitCounts},
      TableSchema{"unit_measures", "species, individuals and Fisher's alpha of each sample unit", kUnitMeasures},
      TableSchema{"time_series", "progress reports of the dynamics (mainland and succession studies)", kTimeSeries},
      TableSchema{"grid_species",
                  "the species alive on the whole grid after the dynamics, before sampling, with their individuals "
                  "(one row each, new species included; absent species left out)",
                  kGridSpecies},
      TableSchema{"grid_series",
                  "the whole grid through the dynamics, for every set: before them (cycle 0) and at every progress "
                  "report (each fiftieth of the individuals to handle), its species, individuals, Fisher's alpha and "
                  "theta estimate",
                  kGridSeries},
      TableSchema{"scaling", "habitat scaling: variance and surface length per ruler length and diagonal", kScaling},
      TableSchema{"scaling_fits", "habitat scaling regressions and fractal dimensions", kScalingFits},
      TableSchema{"diagonals", "habitat along the two diagonals of the grid (sets with a fractal habitat)", kDiagonals},
      TableSchema{"habitat",
                  "the habitat grid of heterogeneous habitats: whole up to a side of 257 or with the Grid file",
                  kHabitat},
  };
  return kTables;
}

}  // namespace

// The span views the static array in Tables, so callers may keep it while the program runs.
std::span<const TableSchema> AllTables() { return Tables(); }

std::span<const TableColumn> KeyColumns() { return kKeys; }

// The enumerator is used directly as an index, so it has to be one that has an entry in Tables.
const TableSchema& SchemaOf(Table table) { return Tables()[static_cast<size_t>(table)]; }

// The words are field types of the Table Schema standard that goes with datapackage.json, so they
// cannot be renamed freely.
std::string_view TypeName(ColumnType type) {
  switch (type) {
    case integer:
      return "integer";
    case number:
      return "number";
    case string:
      return "string";
    case boolean:
      return "boolean";
  }
  return "string";
}

}  // namespace varokin
