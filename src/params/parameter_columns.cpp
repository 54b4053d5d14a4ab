/*
 * Holds the one table that ties each setting to its name, its batch format, its place in the
 * result header and the columns it fills in the sets output. Column builds an entry from a pointer
 * to a member of the settings record and derives from the member's type how the value is shown
 * and, for batch columns, how it is filled. The FieldOf and ValueOf overloads do that translation,
 * so a member of a new type needs a matching one. The table is built once and shared by every
 * caller; entries hold no settings themselves and are given a record when used.
 */
#include "params/parameter_columns.h"

#include <type_traits>
#include <utility>

namespace varokin {

namespace {

using enum ColumnView;
using P = RunParameters;

// A batch column's field as the readers fill it.
BatchField FieldOf(int32_t& field) { return &field; }
// Hands out the address and no copy, so a write through the field changes the record at once. The
// pointer's type also decides which alternative of BatchField is held, and DecodeBatchToken
// branches on that.
BatchField FieldOf(float& field) { return &field; }
// Covers keyword fields of every enum type with one shape: a setter, a getter and the list of
// spellings. Both functions hold a reference to the field, so they may be used only while the
// record exists at the same address.
template <typename E>
BatchField FieldOf(Keyword<E>& field) {
  std::vector<std::string_view> keywords;
  for (const Spelling<E>& spelling : Spellings(E{})) keywords.push_back(spelling.keyword);
  // The getter spells out its reference return type, since a lambda without one would return a
  // copy of the text.
  return KeywordField{[&field](const std::string& text) { field = text; },
                      [&field]() -> const std::string& { return field.text(); }, std::move(keywords)};
}

// A column's value as the writers show it.
ParameterValue ValueOf(int32_t value) { return value; }
ParameterValue ValueOf(float value) { return value; }
// An unset value is passed on as unset, which keeps it apart from a real 0.
ParameterValue ValueOf(const std::optional<float>& value) { return value; }
// The result is a view of the record's own text, so it must be used before the record changes or
// goes away.
ParameterValue ValueOf(const std::string& text) { return std::string_view(text); }
template <typename E>
ParameterValue ValueOf(const Keyword<E>& field) {
  return std::string_view(field.text());
}

// The member access yields a reference, and the reference has to be stripped for the type
// comparisons in Column to match: an int32_t member gives int32_t here and not int32_t&.
template <auto member>
using FieldType = std::remove_cvref_t<decltype(std::declval<RunParameters&>().*member)>;

// The column of a field of the settings record; its kind follows from the
// field's type.
template <auto member>
ParameterColumn Column(std::string_view name, BatchFormat batch, HeaderPlace header, std::vector<SetsColumn> sets) {
  using T = FieldType<member>;
  // The entry starts out as Text without a bind function, and the tests below replace these where
  // the type calls for it; keywords and plain strings stay Text. The lambdas need no capture
  // because member is a template argument and so known when they are compiled.
  ParameterColumn column{name,   ParameterColumn::Text, batch,
                         header, std::move(sets),       [](const RunParameters& p) { return ValueOf(p.*member); },
                         nullptr};
  if constexpr (std::is_same_v<T, int32_t>) column.kind = ParameterColumn::Int;
  if constexpr (std::is_same_v<T, float>) column.kind = ParameterColumn::Real;
  if constexpr (std::is_same_v<T, std::optional<float>>) column.kind = ParameterColumn::OptionalReal;
  // Optional reals and plain strings have no FieldOf overload, so the call must be left out when
  // compiling and not just skipped at run time. The width is an ordinary value and is tested when
  // the table is built. A column without a batch width keeps a null bind, so bind may be called
  // only on columns that have one.
  if constexpr (!std::is_same_v<T, std::optional<float>> && !std::is_same_v<T, std::string>) {
    if (batch.width > 0) column.bind = [](RunParameters& p) { return FieldOf(p.*member); };
  }
  return column;
}

// Batch formats: Iw, Fw.d and Aw into a keyword field of a length.
BatchFormat Iw(int width) { return {width}; }
// With Fwd(7, 3) a token of digits alone has its last three taken as decimals, so 1500 reads as
// 1.5; a token with a point keeps its own.
BatchFormat Fwd(int width, int decimals) { return {width, decimals}; }
// The width read and the length of the keyword field are separate numbers: Method and DivInd share
// a length but read 7 and 6 characters.
BatchFormat Aw(int width, size_t length) { return {width, 0, length}; }
constexpr BatchFormat kNoBatchColumn{};
constexpr HeaderPlace kNotInHeader{};

// The order is part of the batch format. BatchColumns takes the first 35 entries, Areal to Disp,
// and tokens are matched to them by position. A setting that batch files do not have belongs after
// Disp with kNoBatchColumn; placed earlier, it would shift the tokens of all later columns and put
// an entry without a bind function among the 35.
std::vector<ParameterColumn> MakeColumns() {
  // The name and the header title are separate texts and can differ, as with FlucStD and Flucvar,
  // so neither can stand in for the other. An entry lists several sets columns when one setting is
  // shown in more than one view, as minD is: as given, per cell and in force.
  return {
      Column<&P::Areal>(
          "Areal", Iw(7), {1, 7, "Areal", 7},
          {{asGiven, "areal_as_given_cells", "cells", "Areal as the parameter file gives it: side of the square grid"},
           {inForce, "areal_cells", "cells",
            "side of the square grid the set ran on (rmd grids rescaled to 2^k + 1)"}}),
      Column<&P::SampA>("SampA", Iw(7), {1, 15, "SampA", 7},
                        {{inForce, "samp_a_cells", "cells", "SampA: side of the sampled square window"}}),
      Column<&P::maxSa>("maxSa", Iw(7), {1, 23, "maxSa", 7},
                        {{asGiven, "max_sa_as_given_units", "sample units", "maxSa as the parameter file gives it"},
                         {inForce, "max_sa_units", "sample units", "largest sample size, capped for the design"}}),
      Column<&P::minSa>("minSa", Iw(7), {1, 31, "minSa", 7},
                        {{asGiven, "min_sa_as_given_units", "sample units", "minSa as the parameter file gives it"},
                         {inForce, "min_sa_units", "sample units", "smallest sample size, at most max_sa_units"}}),
      Column<&P::StepSa>("StepSa", Iw(7), {1, 39, "StepSa", 7},
                         {{inForce, "step_sa_units", "sample units", "StepSa: step between successive sample sizes"}}),
      Column<&P::IndFac>("IndFac", Fwd(7, 3), {1, 47, "IndFac", 7, 2},
                         {{inForce, "ind_fac", "",
                           "IndFac: individuals the dynamics handle, as a multiple of the individuals placed"}}),
      Column<&P::Method>("Method", Aw(7, kText7), {1, 55, "Method", 3},
                         {{inForce, "method", "", "Method: sampling design (seq, dep, ind, oct, lin, all)"}}),
      Column<&P::Species>("Species", Iw(7), {1, 63, "Species", 7},
                          {{inForce, "species", "species",
                            "Species: number of species (from the distribution file for sources m and o)"}}),
      Column<&P::maxD>(
          "maxD", Fwd(9, 3), {1, 73, "maxD", 9, 3},
          {{inForce, "max_d_per_cell", "individuals per cell", "maxD: largest density; 0 or less: no maximum"}}),
      Column<&P::minD>(
          "minD", Fwd(10, 8), {1, 84, "minD", 10, 8, perCell},
          {{asGiven, "min_d_as_given_per_cell", "individuals per cell", "minD as the parameter file gives it"},
           {perCell, "min_d_per_cell", "individuals per cell",
            "smallest density as the set used it (at least one individual)"},
           {inForce, "min_individuals", "individuals",
            "smallest number of individuals of a species on the whole grid"}}),
      Column<&P::Dfluc>(
          "Dfluc", Fwd(7, 3), {1, 92, "Dfluc", 7, 3},
          {{inForce, "d_fluc", "", "Dfluc: density fluctuation (0 random, 1 log-random, between mixed, -1 none)"}}),
      Column<&P::Flucmy>("Flucmy", Fwd(7, 3), {1, 100, "Flucmy", 7, 3},
                         {{inForce, "fluc_my", "", "Flucmy: mean of the density fluctuations"}}),
      Column<&P::FlucStD>("FlucStD", Fwd(7, 3), {1, 108, "Flucvar", 7, 3},
                          {{inForce, "fluc_sd", "", "FlucStD: standard deviation of the density fluctuations"}}),
      Column<&P::DWD>("DWD", Aw(7, kText7), {2, 7, "DWD", 7},
                      {{inForce, "dwd", "", "DWD: shape of the density-weight distribution"}}),
      Column<&P::SWD>("SWD", Aw(7, kText7), {2, 15, "SWD", 7},
                      {{inForce, "swd", "", "SWD: shape of the species-weight distribution"}}),
      Column<&P::Class>("Class", Iw(7), {2, 23, "Class", 7},
                        {{inForce, "class", "weight classes", "Class: number of body-weight classes"}}),
      Column<&P::SWDmy>(
          "SWDmy", Fwd(7, 3), {2, 31, "SWDmy", 7, 3},
          {{inForce, "swd_my_classes", "weight classes", "SWDmy: mean of the species-weight distribution"}}),
      Column<&P::SWDStD>("SWDStD", Fwd(7, 3), {2, 39, "SWDvar", 7, 3},
                         {{inForce, "swd_sd_classes", "weight classes", "SWDStD: its standard deviation"}}),
      Column<&P::DWDmy>("DWDmy", Fwd(7, 3), {2, 47, "DWDmy", 7, 3},
                        {{inForce, "dwd_my", "", "DWDmy: density-weight mean (exponent of power, slope of linear)"}}),
      Column<&P::DWDStD>("DWDStD", Fwd(7, 3), {2, 55, "DWDvar", 7, 3},
                         {{inForce, "dwd_sd", "", "DWDStD: density-weight standard deviation (normal, logn)"}}),
      Column<&P::Aggreg>(
          "Aggreg", Fwd(7, 3), {2, 63, "Aggr", 7, 3},
          {{inForce, "aggreg", "", "Aggreg: aggregation of the individuals; 0 Poisson random placement"}}),
      Column<&P::AreaHet>(
          "AreaHet", Fwd(7, 3), {2, 73, "AreaHet", 7, 3},
          {{inForce, "area_het", "", "AreaHet: degree of habitat heterogeneity; 0 homogeneous habitat"}}),
      Column<&P::RndHet>("RndHet", Aw(7, kText7), {2, 127, "RndHet", 3},
                         {{inForce, "rnd_het", "", "RndHet: habitat response drawn once (fix) or per species (rnd)"}}),
      Column<&P::FracM>("FracM", Aw(7, kText7), {2, 134, "FracM", 5},
                        {{inForce, "frac_m", "",
                          "FracM: kind of fractal habitat grid (super, rmd); empty for a homogeneous habitat"}}),
      Column<&P::Scale1>(
          "Scale1", Fwd(7, 3), {2, 84, "Scale1", 7, 3},
          {{inForce, "scale1", "", "Scale1: first fractal coefficient (super) or fractal dimension (rmd)"}}),
      Column<&P::Scale2>("Scale2", Fwd(7, 3), {2, 92, "Scale2", 7, 3},
                         {{inForce, "scale2", "", "Scale2: second fractal coefficient"}}),
      Column<&P::Birth>("Birth", Fwd(7, 5), {2, 100, "Birth", 7, 3},
                        {{inForce, "birth_rate_per_cycle", "per cycle", "Birth: birth rate"}}),
      Column<&P::mig>("mig", Fwd(7, 5), {2, 108, "Mig", 7, 3},
                      {{inForce, "mig_rate_per_cycle", "per cycle", "mig: migration rate"}}),
      Column<&P::SpecRate>("SpecRate", Fwd(10, 8), {2, 119, "SpecRate", 10, 8},
                           {{inForce, "spec_rate_per_cycle", "per cycle",
                             "SpecRate: new species per regular birth of a cycle, made once a cycle (the rule in "
                             "docs/parameters.md)"}}),
      Column<&P::DivInd>("DivInd", Aw(6, kText7), {1, 119, "DivInd", 5},
                         {{inForce, "div_ind", "", "DivInd: diversity index (sha, simp, evar)"}}),
      Column<&P::DFix>("DFix", Fwd(7, 3), {1, 127, "Dfix", 7, 5},
                       {{inForce, "d_fix", "",
                         "DFix: relative standard deviation of a cell's target size in its migration step (it jitters "
                         "the emigrations; with Succ no cells keep their size)"}}),
      Column<&P::GridHet>(
          "GridHet", Aw(3, kText7), {2, 143, "GridHet", 3},
          {{inForce, "grid_het", "", "GridHet: one habitat grid for all species (fix) or one per species (rnd)"}}),
      Column<&P::SpecM>("SpecM", Aw(3, kText4), {2, 151, "SpecM", 1},
                        {{inForce, "spec_m", "", "SpecM: mode of speciation"}}),
      Column<&P::Succ>("Succ", Aw(4, kText4), {2, 159, "Succ", 3},
                       {{inForce, "succ", "", "Succ: study during the dynamics (no, succ, main)"}}),
      Column<&P::Disp>("Disp", Fwd(7, 3), {2, 167, "Disp", 7, 3},
                       {{inForce, "disp", "", "Disp: dispersal limitation, 1 none, 0 strongest"}}),
      Column<&P::DispSD>("DispSD", kNoBatchColumn, kNotInHeader,
                         {{inForce, "disp_sd_cells", "cells",
                           "DispSD: standard deviation of the Gaussian dispersal kernel; empty: the grid side"}}),
      Column<&P::FileSpecies>(
          "FileSpecies", kNoBatchColumn, kNotInHeader,
          {{inForce, "file_species", "species", "species of the distribution read from the file (sources m and o)"}}),
      Column<&P::Model>(
          "Model", kNoBatchColumn, {1, 135, "Model ", 4},
          {{inForce, "model", "", "model type of the distribution's assemblage line; empty without one"}}),
      Column<&P::ConstK>("ConstK", kNoBatchColumn, {1, 143, "Const=k", 7, 4},
                         {{inForce, "const_k", "", "parameter z of the distribution's assemblage line"}}),
      Column<&P::ConstX>("ConstX", kNoBatchColumn, {1, 151, "Const=X", 7, 4},
                         {{inForce, "const_x", "", "parameter X of the distribution's assemblage line"}}),
      Column<&P::TruncF>("TruncF", kNoBatchColumn, {1, 159, "TruncF", 7, 4},
                         {{inForce, "trunc_f", "", "truncation factor of the distribution's assemblage line"}}),
  };
}

}  // namespace

// Only perCell changes the number. For asGiven and inForce the plain value of the record comes
// back, so the caller has to pass the record that fits the view.
ParameterValue ParameterColumn::Shown(ColumnView view, const RunParameters& record) const {
  const ParameterValue shown = value(record);
  if (view != perCell) return shown;
  // Both sides are converted before multiplying, because the product of two 32-bit integers would
  // overflow from a side of 46341 on. For a side of 16 there are 256 cells, and a minD of 1
  // individual is shown as 0.00390625 per cell.
  const float cells = static_cast<float>(record.Areal) * static_cast<float>(record.Areal);
  // std::get throws if the value is not a plain float, so perCell may be given only to float
  // members; in this table minD alone uses it. Areal must not be 0 here.
  return std::get<float>(shown) / cells;
}

// The table is built at the first call and kept until the program ends, so the span and references
// to its entries stay valid. Later calls cost little, which matters as BatchColumns asks for it
// anew for every batch line and every swept set.
std::span<const ParameterColumn> ParameterColumns() {
  static const std::vector<ParameterColumn> columns = MakeColumns();
  return columns;
}

}  // namespace varokin
