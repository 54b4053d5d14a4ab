// The column table: the 35 batch columns first, in the batch file's order
// and with its formats, then the columns only tables and the assemblage line
// give; every column bound to a field of its own, which its value reads.
#include "params/parameter_columns.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "io/text_field.h"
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

// The formats a batch file reads its columns with.
TEST(ParameterColumns, BatchFormats) {
  const struct {
    std::string_view name;
    BatchColumn::Kind kind;
    int width, decimals;
    size_t length;
  } cases[] = {
      {"Areal", BatchColumn::Int, 7, 0, 0},      {"IndFac", BatchColumn::Real, 7, 3, 0},
      {"Method", BatchColumn::Text, 7, 0, 7},    {"maxD", BatchColumn::Real, 9, 3, 0},
      {"minD", BatchColumn::Real, 10, 8, 0},     {"Birth", BatchColumn::Real, 7, 5, 0},
      {"SpecRate", BatchColumn::Real, 10, 8, 0}, {"DivInd", BatchColumn::Text, 6, 0, 7},
      {"GridHet", BatchColumn::Text, 3, 0, 7},   {"SpecM", BatchColumn::Text, 3, 0, 4},
      {"Succ", BatchColumn::Text, 4, 0, 4},      {"Disp", BatchColumn::Real, 7, 3, 0},
  };
  RunSettings settings;
  const std::vector<BatchColumn> columns = BatchColumns(settings);
  for (const auto& c : cases) {
    const auto column =
        std::find_if(columns.begin(), columns.end(), [&](const BatchColumn& b) { return b.name == c.name; });
    ASSERT_NE(column, columns.end()) << c.name;
    EXPECT_EQ(column->kind(), c.kind) << c.name;
    EXPECT_EQ(column->width, c.width) << c.name;
    EXPECT_EQ(column->decimals, c.decimals) << c.name;
    EXPECT_EQ(column->length, c.length) << c.name;
  }
}

// A token read into one column changes that column's value alone.
TEST(ParameterColumns, EachColumnItsOwnField) {
  const RunSettings untouched;
  for (size_t k = 0; k < kBatchColumns; ++k) {
    RunSettings settings;
    const BatchColumn column = BatchColumns(settings)[k];
    const std::string token = column.kind() == BatchColumn::Int ? "7"
                              : column.kind() == BatchColumn::Real
                                  ? "7.5"
                                  : std::string(std::get<KeywordField>(column.field).keywords.front());
    ASSERT_TRUE(DecodeBatchToken(column, token)) << column.name;
    for (size_t j = 0; j < ParameterColumns().size(); ++j) {
      const ParameterColumn& other = ParameterColumns()[j];
      if (j != k) {
        EXPECT_EQ(other.value(settings), other.value(untouched)) << column.name << " changed " << other.name;
        continue;
      }
      const std::string padded = Padded(token, column.length);
      const ParameterValue expected = column.kind() == BatchColumn::Int    ? ParameterValue(int32_t{7})
                                      : column.kind() == BatchColumn::Real ? ParameterValue(7.5f)
                                                                           : ParameterValue(std::string_view(padded));
      EXPECT_EQ(other.value(settings), expected) << column.name;
    }
  }
}

TEST(ParameterColumns, MinDensityShownPerCell) {
  const ParameterColumn& minD = ParameterColumns()[9];
  ASSERT_EQ(minD.name, "minD");
  RunSettings settings;
  settings.Areal = 10;
  settings.minD = 50.0f;  // a count for the grid once derived
  EXPECT_EQ(std::get<float>(minD.Shown(ColumnView::inForce, settings)), 50.0f);
  EXPECT_EQ(std::get<float>(minD.Shown(ColumnView::perCell, settings)), 0.5f);
}

}  // namespace
}  // namespace varokin
