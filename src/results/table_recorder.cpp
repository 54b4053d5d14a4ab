/*
 * Turns what a set reports as it runs into rows of CSV tables, each row starting with the set's
 * number and replicate. Most values are written as they arrive; those of the sets table gather in
 * set_ and become one row in SetFinished. The calls follow the set: SetIdentified where the set
 * has an identity, SetStarted, the results of the run, then SetFinished, which writes out the
 * tables and clears set_. Values go into a row by position, so the order of the calls on a CsvRow
 * has to be the order of the columns in the table's schema.
 */
#include "results/table_recorder.h"

#include <algorithm>

#include "community/weight_classes.h"
#include "io/text_field.h"
#include "params/parameter_columns.h"
#include "results/analysis_areas.h"
#include "results/data_package.h"
#include "results/habitat_blocks.h"
#include "sampling/unit_area.h"

namespace varokin {

namespace {

// These words are the values the moment column of unit_counts and unit_measures is documented to
// hold, so a change here needs the same change in the schema.
std::string_view MomentName(SampleStateMoment moment) {
  switch (moment) {
    case SampleStateMoment::placed:
      return "placed";
    case SampleStateMoment::beforeCycles:
      return "before_dynamics";
    case SampleStateMoment::studyStart:
      return "study_start";
    case SampleStateMoment::progressReport:
      return "progress_report";
    case SampleStateMoment::afterDynamics:
      return "after_dynamics";
  }
  return "";
}

// The source other has no letter of its own: its case leaves the switch and the column stays
// empty.
std::string_view SourceName(SpeciesSource source) {
  switch (source) {
    case SpeciesSource::generated:
      return "g";
    case SpeciesSource::modelFile:
      return "m";
    case SpeciesSource::otherFile:
      return "o";
    case SpeciesSource::other:
      break;
  }
  return "";
}

bool Yes(YesNo answer) { return answer == YesNo::yes; }

std::string_view EstimateKindName(EquilibriumEstimates::Kind kind) {
  switch (kind) {
    case EquilibriumEstimates::Kind::expected:
      return "expected";
    case EquilibriumEstimates::Kind::exact:
      return "exact";
    case EquilibriumEstimates::Kind::maximum:
      return "maximum";
  }
  return "";
}

// A run too short to judge still gets a word, not_judged; an empty verdict is kept for a set whose
// outcome has no richness at all, which WriteSetRow handles.
std::string_view VerdictName(RichnessTrend::Verdict verdict) {
  switch (verdict) {
    case RichnessTrend::Verdict::levelledOff:
      return "levelled_off";
    case RichnessTrend::Verdict::stillRising:
      return "still_rising";
    case RichnessTrend::Verdict::stillFalling:
      return "still_falling";
    case RichnessTrend::Verdict::notJudged:
      return "not_judged";
  }
  return "";
}

// An absent estimate still takes up its field. Without the empty one, a value written after it,
// such as the area in a community row, would move into the wrong column.
void AddTheta(CsvRow& row, const std::optional<double>& theta) {
  if (theta) {
    row.Real(*theta);
  } else {
    row.Empty();
  }
}

// A parameter's value in its column of the sets table: a text without the
// blanks that pad it, a missing real empty.
void AddValue(CsvRow& row, const ParameterValue& value) {
  // The alternatives are tried one by one, and the last is fetched with std::get, which throws for
  // a type not handled above it. A type added to ParameterValue therefore needs its own branch
  // before that one.
  if (const int32_t* integer = std::get_if<int32_t>(&value)) {
    row.Integer(*integer);
  } else if (const float* real = std::get_if<float>(&value)) {
    row.Real(*real);
  } else if (const std::string_view* text = std::get_if<std::string_view>(&value)) {
    row.Text(Trimmed(*text));
  } else if (const std::optional<float>& maybe = std::get<std::optional<float>>(value); maybe) {
    row.Real(*maybe);
  } else {
    row.Empty();
  }
}

}  // namespace

TableRecorder::TableRecorder(const std::filesystem::path& directory, EngineKind engine, bool keepContents,
                             const Provenance& provenance)
    : engine_(EngineName(engine)), directory_(directory) {
  // The error_code overload does not throw, so a folder that cannot be made shows up as the
  // failure to write a file in it.
  std::error_code error;
  std::filesystem::create_directories(directory, error);
  // A run that goes on where it stopped keeps the datapackage.json it has, and the provenance
  // passed in is not used.
  if (!keepContents) WriteDataPackage(directory, provenance);
  tables_.reserve(AllTables().size());
  // Of finds a table by the number of its Table enumerator, so the tables have to be added in the
  // order of AllTables, with none skipped.
  for (const TableSchema& schema : AllTables()) tables_.emplace_back(directory, schema, keepContents);
}

// A std::map leaves its elements in place while others are added, so the text given to an earlier
// table stays valid as the later ones are created. directory_ stays empty here.
TableRecorder::TableRecorder(std::map<std::string, std::string>& tables, EngineKind engine)
    : engine_(EngineName(engine)) {
  tables[kDataPackageName] = DataPackageText();
  tables_.reserve(AllTables().size());
  for (const TableSchema& schema : AllTables()) tables_.emplace_back(tables[std::string(schema.name) + ".csv"], schema);
}

// Only the tables are switched. set_ and key_ go on following the set, so rows are right from the
// first one written after the hold ends.
void TableRecorder::HoldBack(bool hold) {
  for (CsvTable& table : tables_) table.HoldBack(hold);
}

std::vector<std::filesystem::path> TableRecorder::Files() const {
  std::vector<std::filesystem::path> files{directory_ / kDataPackageName};
  for (const CsvTable& table : tables_) files.emplace_back(table.File());
  return files;
}

// Starting from a fresh record drops whatever a set that never reached SetFinished left behind.
// The identified flag tells SetStarted to keep this label, seed and key.
void TableRecorder::SetIdentified(const SetIdentity& identity, const RunParameters& asGiven) {
  set_ = SetRecord{};
  set_.identified = true;
  set_.label = identity.label;
  set_.streamSeed = identity.streamSeed;
  set_.asGiven = asGiven;
  key_ = RowKey{identity.number, identity.replicate};
}

void TableRecorder::SetStarted(const RunSettings& settings) {
  if (!set_.identified) {
    // A set of a console run: numbered as the files number it.
    set_ = SetRecord{};
    // With no separate parameters as given, the settings serve for both views, so the as-given and
    // in-force columns of such a set are filled from the same values.
    set_.asGiven = settings;
    key_ = RowKey{settings.ModelNo, 1};
  }
  set_.settings = settings;
}

void TableRecorder::SampleUnitsLaidOut(const RunSettings& settings, const SampleLayout& layout) {
  // j is used in two ways: as the number of a unit for its position and area, and as a sample size
  // for the sample and square areas. The layout's element 0 is not read.
  for (int32_t j = 1; j <= settings.maxSa; ++j) {
    const auto at = static_cast<size_t>(j);
    CsvRow row = Row();
    row.Integer(j).Integer(layout.UnitX[at]).Integer(layout.UnitY[at]);
    row.Real(UnitArea(settings, j)).Real(SampleAreaCells(settings, j));
    if (const std::optional<double> square = SquareAreaCells(settings, j)) {
      row.Real(*square);
    } else {
      row.Empty();
    }
    Of(Table::sampleUnits).Write(row);
  }
}

void TableRecorder::WeightClassesAssigned(std::span<const float> expectedSpeciesPerClass) {
  int32_t q = 0;
  // q is raised before it is written, so the classes count from 1: three values give the rows 1, 2
  // and 3.
  for (float species : expectedSpeciesPerClass) Of(Table::weightClasses).Write(Row().Integer(++q).Real(species));
}

void TableRecorder::HabitatLaidOut(const RunSettings& settings, const HabitatGrid& habitat) {
  // The settings are kept before the test of AreaHet because the sets row takes Class, SWDmy and
  // SWDStD from them. Returning first would leave those columns empty for every set with a
  // homogeneous habitat.
  set_.species = settings;
  if (settings.AreaHet <= 0.0f) return;
  const int32_t areal = habitat.Areal();
  const int32_t side = HabitatBlockSide(areal, Yes(settings.PrintGrid));
  const int32_t blocks = HabitatBlocks(areal, side);
  for (int32_t x = 1; x <= blocks; ++x) {
    for (int32_t y = 1; y <= blocks; ++y) {
      CsvRow row = Row();
      row.Integer(side).Integer(x).Integer(y);
      // Blocks of one cell take the cell's own value; larger ones are reduced to their mean, which
      // keeps the table small for large grids.
      if (side == 1) {
        row.Real(habitat.at(x, y));
      } else {
        row.Real(HabitatBlockMean(habitat, side, x, y));
      }
      Of(Table::habitat).Write(row);
    }
  }
}

void TableRecorder::CommunityPlaced(const SpeciesTable& table, int32_t species) {
  // All rows from 1 to species are written, free ones included. The species number comes from
  // SpeNo and not from s, so a free row shows as number 0.
  for (int32_t s = 1; s <= species; ++s) {
    const SpeciesRow& r = table[s];
    Of(Table::species)
        .Write(Row()
                   .Whole(r.SpeNo)
                   .Real(r.Weight)
                   .Integer(WeightClassOf(r.Weight))
                   .Real(r.OrigInd)
                   .Real(r.AssInd)
                   .Real(r.DensityBoundary)
                   .Whole(r.Genus)
                   .Whole(r.Family));
  }
}

// Fills two tables from one state: unit_counts with a row for each species present in a unit, and
// unit_measures with a row for each unit. Unit counts of 3, 0 and 5 for a species give two rows,
// for units 1 and 3. Element 0 of the vectors is passed over since units count from 1.
void TableRecorder::SampleStateTaken(SampleStateMoment moment, const SampleState& state) {
  const std::string_view name = MomentName(moment);
  // The cycle and time come from the last CycleReported, so that call has to come before the
  // sample state of the same progress report; with no report yet, both fields stay empty.
  const bool report = moment == SampleStateMoment::progressReport && set_.lastReport.has_value();
  // The moment and, at a progress report, its cycle and time.
  auto start = [&](int32_t unit) {
    CsvRow row = Row();
    row.Text(name);
    if (report) {
      row.Integer(set_.lastReport->cycle).Integer(set_.lastReport->individualsHandled);
    } else {
      row.Empty().Empty();
    }
    row.Integer(unit);
    return row;
  };
  for (const SpeciesUnitCounts& species : state.species) {
    for (size_t j = 1; j < species.unitCounts.size(); ++j) {
      if (species.unitCounts[j] == 0) continue;
      Of(Table::unitCounts)
          .Write(start(static_cast<int32_t>(j)).Integer(species.speciesNumber).Integer(species.unitCounts[j]));
    }
  }
  for (size_t j = 1; j < state.speciesPerUnit.size(); ++j) {
    Of(Table::unitMeasures)
        .Write(start(static_cast<int32_t>(j))
                   .Real(state.speciesPerUnit[j])
                   .Real(state.individualsPerUnit[j])
                   .Real(state.alphaPerUnit[j]));
  }
}

void TableRecorder::CycleReported(const CycleReport& report) {
  set_.lastReport = report;
  const CycleCounters& e = report.events;
  Of(Table::timeSeries)
      .Write(Row()
                 .Integer(report.cycle)
                 .Integer(report.individualsHandled)
                 .Integer(e.births)
                 .Integer(e.deaths)
                 .Integer(e.emigrations)
                 .Integer(e.immigrations)
                 .Integer(e.sourceBirths));
}

void TableRecorder::EquilibriumEstimated(const EquilibriumEstimates& estimates) { set_.estimates = estimates; }

// The estimate goes in by AddTheta because it may be absent, as with fewer than two individuals.
void TableRecorder::GridCensused(const GridSeriesPoint& point) {
  const GridCensus& c = point.census;
  CsvRow row = Row();
  row.Integer(point.cycle).Integer(point.individualsHandled).Integer(c.species).Integer(c.individuals).Real(c.alpha);
  AddTheta(row, c.thetaEstimate);
  Of(Table::gridSeries).Write(row);
}

void TableRecorder::LastCycleCounted(const CycleCounters& lastCycle) { set_.lastCycle = lastCycle; }

// The species rows are written at once, but the measures wait in set_.wholeGrid so that their
// community row can follow the placed one.
void TableRecorder::WholeGridMeasured(const GridCommunity& grid) {
  for (const GridSpecies& s : grid.species) {
    Of(Table::gridSpecies)
        .Write(Row().Integer(s.speciesNumber).Real(s.weight).Integer(s.individuals).Integer(s.genus).Integer(s.family));
  }
  set_.wholeGrid = grid.measures;
}

void TableRecorder::SpeciesSampled(const SampledSpecies& s) {
  const SpeciesSampleMeasures& m = s.measures;
  Of(Table::speciesSamples)
      .Write(Row()
                 .Integer(s.speciesNumber)
                 .Real(s.weight)
                 .Real(m.individuals)
                 .Real(m.meanDensity)
                 .Real(m.densitySd)
                 .Real(m.log2MeanDensity)
                 .Real(m.lloydPatchiness)
                 .Real(s.densityBoundary)
                 .Integer(s.genus)
                 .Integer(s.family));
}

void TableRecorder::WriteCommunityRow(std::string_view community, const CommunityMeasures& c,
                                      std::optional<float> area) {
  CsvRow row = Row();
  row.Text(community).Integer(c.S).Real(c.individuals).Real(c.biomass);
  // The first diversity and evenness are those of the index the set chose; the three indices
  // follow in full. These thirteen values have to keep the order of the community columns from
  // sd_log2_abundance to theta_2n_spec_rate.
  for (float value :
       {c.sdLog2, c.rankSlope, c.rankInter, c.diversity, c.evenness, c.shannon.diversity, c.shannon.evenness,
        c.simpson.diversity, c.simpson.evenness, c.evar.diversity, c.evar.evenness, c.alpha, c.theta})
    row.Real(value);
  AddTheta(row, c.thetaEstimate);
  if (area) {
    row.Real(*area);
  } else {
    row.Empty();
  }
  Of(Table::community).Write(row);
}

// The reset makes a second call harmless: AssemblageMeasured normally writes the row, and
// SetFinished calls again for sets without a placed row. A grid with no species left gets no row.
void TableRecorder::WriteWholeGridRow() {
  if (set_.wholeGrid && set_.wholeGrid->S > 0) WriteCommunityRow("grid_after_dynamics", *set_.wholeGrid, std::nullopt);
  set_.wholeGrid.reset();
}

void TableRecorder::AssemblageMeasured(const CommunityMeasures& assemblage) {
  WriteCommunityRow("placed", assemblage, std::nullopt);
  WriteWholeGridRow();
}

void TableRecorder::TotalSampleMeasured(const RunSettings& settings, const CommunityMeasures& sample) {
  WriteCommunityRow("total_sample", sample, SampledArea(settings));
}

// Called once per sample size. A sample of n = 3 units adds one row to sample_sizes, three to
// sample_size_curves and three to area_fits.
void TableRecorder::SampleSizeAnalysed(const SampleSizeCurves& c) {
  const int32_t n = c.samples;
  const SampleSizeSummary& s = c.summary;
  Of(Table::sampleSizes)
      .Write(Row()
                 .Integer(n)
                 .Integer(s.assemblageRichness)
                 .Real(s.speciesPerUnitArea)
                 .Integer(s.speciesSampled)
                 .Real(s.relativeDensity)
                 .Real(s.bootstrapSummand)
                 .Integer(s.singletons)
                 .Integer(s.doubletons));
  for (int32_t k = 1; k <= n; ++k) {
    const auto at = static_cast<size_t>(k);
    Of(Table::sampleSizeCurves)
        .Write(Row()
                   .Integer(n)
                   .Integer(k)
                   .Integer(c.speciesByUnitsOccupied[at])
                   .Real(c.newSpeciesPerUnit[at])
                   .Integer(c.endemicsPerUnit[at])
                   .Real(c.speciesCurve[at]));
  }
  const struct {
    std::string_view relationship;
    std::string_view model;
    const LineFit& fit;
  } fits[] = {{"species_area", "power", c.fits.speciesAreaPower},
              {"species_area", "exponential", c.fits.speciesAreaExponential},
              {"endemics_area", "power", c.fits.endemicsAreaPower}};
  for (const auto& f : fits) {
    Of(Table::areaFits)
        .Write(
            Row().Integer(n).Text(f.relationship).Text(f.model).Real(f.fit.intercept).Real(f.fit.slope).Real(f.fit.r2));
  }
}

void TableRecorder::HabitatScaled(const RunSettings& settings, const HabitatScaling& scaling) {
  // The entries of the list alternate between the diagonals: 1, 3 and 5 belong to the first, 2, 4
  // and 6 to the second.
  for (int32_t j = 1; j <= scaling.listed; ++j) {
    const auto at = static_cast<size_t>(j);
    Of(Table::scaling)
        .Write(Row()
                   .Integer(j)
                   .Integer(j % 2 == 1 ? 1 : 2)
                   .Integer(scaling.rulerLengths[at])
                   .Real(scaling.variances[at])
                   .Real(scaling.surfaceLengths[at]));
  }
  const ScalingSummary& s = scaling.summary;
  Of(Table::scalingFits)
      .Write(Row()
                 .Integer(s.superTerms)
                 .Integer(s.entries)
                 .Real(s.varianceIntercept)
                 .Real(s.varianceSlope)
                 .Real(s.VarianceDimension())
                 .Real(s.surfaceIntercept)
                 .Real(s.surfaceSlope)
                 .Real(s.SurfaceDimension()));
  for (int32_t i = 1; i <= settings.Areal; ++i) {
    const auto at = static_cast<size_t>(i);
    Of(Table::diagonals).Write(Row().Integer(i).Real(scaling.firstDiagonal[at]).Real(scaling.secondDiagonal[at]));
  }
}

// Writes the identity, the parameters and the outcome in the order SetsColumns gives them. A group
// of values the set never produced is filled with as many empty fields as it has columns, so every
// row has the same width.
void TableRecorder::WriteSetRow(const SetOutcome& outcome) {
  const RunSettings& p = set_.settings;
  const RunParameters& inForce = p;
  CsvRow row = Row();
  row.Text(set_.label);
  if (set_.streamSeed) {
    // The seed is held as a signed number but shown unsigned: -1 becomes 4294967295.
    row.Integer(static_cast<uint32_t>(*set_.streamSeed));
  } else {
    row.Empty();
  }
  row.Text(engine_).Text(VAROKIN_VERSION).Text(SourceName(p.Source));
  row.Boolean(Yes(p.BodyWeight)).Boolean(Yes(p.PrintInitial)).Boolean(Yes(p.PrintGrid));
  // The same nested walk builds the headings in SetsColumns, which keeps values and headings in
  // step. A parameter changed after it was read can show both what was given and what was in
  // force.
  for (const ParameterColumn& column : ParameterColumns()) {
    for (const SetsColumn& shown : column.sets)
      AddValue(row, column.Shown(shown.view, shown.view == ColumnView::asGiven ? set_.asGiven : inForce));
  }
  row.Real(p.MaxIndividuals);
  if (set_.species) {
    row.Integer(set_.species->Class).Real(set_.species->SWDmy).Real(set_.species->SWDStD);
  } else {
    row.Empty().Empty().Empty();
  }
  row.Boolean(outcome.constructed)
      .Integer(outcome.individualsPlaced)
      .Integer(outcome.totalIndividuals)
      .Integer(outcome.run.cycles)
      .Integer(outcome.run.individualsHandled)
      .Integer(outcome.speciesRows)
      .Integer(outcome.speciesAlive);
  if (set_.lastCycle) {
    const CycleCounters& c = *set_.lastCycle;
    row.Integer(c.births).Integer(c.deaths).Integer(c.emigrations).Integer(c.immigrations).Integer(c.sourceBirths);
  } else {
    row.Empty().Empty().Empty().Empty().Empty();
  }
  if (set_.estimates) {
    const EquilibriumEstimates& e = *set_.estimates;
    row.Real(e.newSpeciesPerCycle)
        .Integer(e.speciesAtEquilibrium)
        .Text(EstimateKindName(e.kind))
        .Integer(e.runtimeSeconds);
  } else {
    row.Empty().Empty().Empty().Empty();
  }
  if (outcome.richness) {
    const RichnessTrend& r = *outcome.richness;
    row.Text(VerdictName(r.verdict));
    // An unjudged trend keeps its verdict but leaves the report count, change and spread empty, so
    // that they cannot be taken for results.
    if (r.verdict == RichnessTrend::Verdict::notJudged) {
      row.Empty().Empty().Empty();
    } else {
      row.Integer(r.reports).Real(r.change).Real(r.spread);
    }
  } else {
    row.Empty().Empty().Empty().Empty();
  }
  Of(Table::sets).Write(row);
}

// Marks all tables together, so that a later cut takes each of them back to the same set.
void TableRecorder::MarkSetsComplete() {
  for (CsvTable& table : tables_) table.MarkComplete();
}

void TableRecorder::CutToCompleteSets() {
  for (CsvTable& table : tables_) table.CutToComplete();
}

void TableRecorder::SetFinished(const SetOutcome& outcome) {
  WriteWholeGridRow();  // when the placed community had no row
  WriteSetRow(outcome);
  for (CsvTable& table : tables_) table.Flush();
  // Clearing the record last also clears identified, so a next set without SetIdentified is
  // numbered by its ModelNo. WriteSetRow still needs the old record before this.
  set_ = SetRecord{};
}

}  // namespace varokin
