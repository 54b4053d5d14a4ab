// The batch columns bound to a settings record: the formats a batch file
// reads them with, each bound to a field of its own (the one its value in
// the column table reads), and a token read by the fixed-width rules.
#include "params/batch_columns.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "io/text_field.h"

namespace varokin {
namespace {

// The formats a batch file reads its columns with.
TEST(BatchColumns, Formats) {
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
  RunParameters settings;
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
TEST(BatchColumns, EachColumnItsOwnField) {
  const RunParameters untouched;
  for (size_t k = 0; k < kBatchColumns; ++k) {
    RunParameters settings;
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

// A token read into a column by its format: only its first w characters,
// implied decimals without a point, a keyword cut and padded; an unreadable
// token leaves the field as it was.
TEST(BatchColumns, TokensReadByTheFixedWidthRules) {
  const struct {
    std::string_view column;
    std::string_view token;
    bool readable;
    ParameterValue value;
  } cases[] = {
      {"Areal", "12345678", true, int32_t{1234567}},
      {"Areal", "1.5", false, int32_t{0}},
      {"IndFac", "100", true, 0.1f},
      {"IndFac", "100.0", true, 100.0f},
      {"Dfluc", "-1", true, -0.001f},
      {"Dfluc", "-1.0", true, -1.0f},
      {"SpecRate", "1.0E-5", true, 1.0e-5f},
      {"maxD", "x", false, 0.0f},
      {"DivInd", "simpson", true, std::string_view("simpso ")},
      {"Succ", "no", true, std::string_view("no  ")},
  };
  for (const auto& c : cases) {
    RunParameters settings;
    const std::vector<BatchColumn> columns = BatchColumns(settings);
    const auto k = static_cast<size_t>(
        std::find_if(columns.begin(), columns.end(), [&](const BatchColumn& b) { return b.name == c.column; }) -
        columns.begin());
    ASSERT_LT(k, columns.size()) << c.column;
    EXPECT_EQ(DecodeBatchToken(columns[k], c.token), c.readable) << c.column << " " << c.token;
    EXPECT_EQ(ParameterColumns()[k].value(settings), c.value) << c.column << " " << c.token;
  }
}

}  // namespace
}  // namespace varokin
