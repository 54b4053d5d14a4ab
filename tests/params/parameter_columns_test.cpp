// The column table: the 35 batch columns first, in the batch file's order,
// then the columns only tables and the assemblage line give; each with its
// columns of the sets table; minD shown per cell.
#include "params/parameter_columns.h"

#include <gtest/gtest.h>

#include <set>

#include "params/batch_columns.h"

namespace varokin {
namespace {

TEST(ParameterColumns, BatchColumnsFirstInTheBatchFilesOrder) {
  const std::vector<std::string_view> batch = {"Areal",    "SampA",  "maxSa", "minSa",   "StepSa", "IndFac",  "Method",
                                               "Species",  "maxD",   "minD",  "Dfluc",   "Flucmy", "FlucStD", "DWD",
                                               "SWD",      "Class",  "SWDmy", "SWDStD",  "DWDmy",  "DWDStD",  "Aggreg",
                                               "AreaHet",  "RndHet", "FracM", "Scale1",  "Scale2", "Birth",   "mig",
                                               "SpecRate", "DivInd", "DFix",  "GridHet", "SpecM",  "Succ",    "Disp"};
  const std::vector<std::string_view> others = {"DispSD", "FileSpecies", "Model", "ConstK", "ConstX", "TruncF"};
  std::vector<std::string_view> names;
  std::set<std::string_view> tableNames;
  size_t tableColumns = 0;
  for (const ParameterColumn& column : ParameterColumns()) {
    names.push_back(column.name);
    const bool inBatch = names.size() <= kBatchColumns;
    EXPECT_EQ(column.batch.width > 0, inBatch) << column.name;
    EXPECT_EQ(column.bind != nullptr, inBatch) << column.name;
    EXPECT_EQ(column.batch.length > 0, inBatch && column.kind == ParameterColumn::Text) << column.name;
    EXPECT_FALSE(column.sets.empty()) << column.name;
    for (const SetsColumn& shown : column.sets) tableNames.insert(shown.name);
    tableColumns += column.sets.size();
  }
  std::vector<std::string_view> expected = batch;
  expected.insert(expected.end(), others.begin(), others.end());
  EXPECT_EQ(names, expected);
  EXPECT_EQ(tableNames.size(), tableColumns);  // no table column twice
}

TEST(ParameterColumns, MinDensityShownPerCell) {
  const ParameterColumn& minD = ParameterColumns()[9];
  ASSERT_EQ(minD.name, "minD");
  RunParameters settings;
  settings.Areal = 10;
  settings.minD = 50.0f;  // a count for the grid once derived
  EXPECT_EQ(std::get<float>(minD.Shown(ColumnView::inForce, settings)), 50.0f);
  EXPECT_EQ(std::get<float>(minD.Shown(ColumnView::perCell, settings)), 0.5f);
}

}  // namespace
}  // namespace varokin
