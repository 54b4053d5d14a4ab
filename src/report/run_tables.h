// The tables of a run that the report draws from, each read and checked
// against its schema: rows grouped by set, and the large tables (the
// habitat, the sample units at every moment) summed up as they are read.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "report/habitat_maps.h"
#include "report/table_reading.h"

namespace varokin {

// The sample units of one replicate at one moment (a moment of unit_measures
// and, at a progress report, its cycle): their species and individuals
// summed over the units.
struct UnitMoment {
  int64_t replicate = 0;
  std::string moment;  // before_dynamics, progress_report or after_dynamics
  int64_t cycle = 0;   // of the progress report; 0 at the other moments
  double species = 0.0;
  double individuals = 0.0;
  int64_t units = 0;
};

struct RunTables {
  RowsBySet sets;  // every column
  RowsBySet community;
  RowsBySet species;
  RowsBySet speciesSamples;
  RowsBySet gridSpecies;
  RowsBySet gridSeries;
  RowsBySet weightClasses;
  RowsBySet sampleSizeCurves;
  RowsBySet areaFits;
  RowsBySet sampleUnits;
  std::map<int64_t, std::vector<UnitMoment>> unitMoments;  // by set, in the order first met
  RowsBySet timeSeries;
  std::map<int64_t, HabitatMap> habitat;  // by set
  // The provenance object of datapackage.json, when it holds one: (name,
  // text) pairs in its order.
  std::vector<std::pair<std::string, std::string>> provenance;
};

// Reads DIR/tables; throws TablesError naming the first problem.
RunTables ReadRunTables(const std::filesystem::path& tablesDir);

// The rows of one set (an empty array when the table has none).
const nlohmann::json& RowsOf(const RowsBySet& table, int64_t set);

// A row's number, or nothing when its cell is empty.
std::optional<double> NumberIn(const nlohmann::json& row, const char* column);

// The replicates of a set in the sets table, in increasing order.
std::vector<int64_t> ReplicatesOf(const RunTables& tables, int64_t set);

}  // namespace varokin
