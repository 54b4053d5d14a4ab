// The tidy result tables: every table and every column with its type, unit
// and meaning. The one description both the header rows of the CSV files and
// datapackage.json are made from.
#pragma once

#include <span>
#include <string_view>

namespace varokin {

// Table Schema field types.
enum class ColumnType { integer, number, string, boolean };

struct TableColumn {
  std::string_view name;  // snake_case, with the unit where one applies
  ColumnType type;
  std::string_view unit;  // empty where no unit applies
  std::string_view description;
};

// The columns of a table after the two key columns that every table starts
// with (KeyColumns: the set and its replicate).
struct TableSchema {
  std::string_view name;  // the file is name + ".csv"
  std::string_view description;
  std::span<const TableColumn> columns;
};

// The tables, in the order datapackage.json lists them.
enum class Table {
  sets,
  weightClasses,
  species,
  community,
  speciesSamples,
  sampleSizes,
  sampleSizeCurves,
  areaFits,
  sampleUnits,
  unitCounts,
  unitMeasures,
  timeSeries,
  gridSpecies,
  gridSeries,
  scaling,
  scalingFits,
  diagonals,
  habitat,
};

std::span<const TableSchema> AllTables();
std::span<const TableColumn> KeyColumns();
const TableSchema& SchemaOf(Table table);

std::string_view TypeName(ColumnType type);

}  // namespace varokin
