// The tables of a run that the report draws from, each read and checked
// against its schema, rows grouped by set.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "report/table_reading.h"

namespace varokin {

struct RunTables {
  RowsBySet sets;  // every column
  RowsBySet community;
  RowsBySet species;
  RowsBySet speciesSamples;
  RowsBySet weightClasses;
  RowsBySet sampleSizeCurves;
  RowsBySet areaFits;
  RowsBySet sampleUnits;
  RowsBySet unitMeasures;
  RowsBySet timeSeries;
  RowsBySet habitat;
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
