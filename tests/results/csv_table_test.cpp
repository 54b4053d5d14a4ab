// One table written into a string: its header row from the schema, rows of
// one field per column, rows held back and rows cut back to the last
// complete set; text fields quoted as RFC 4180 says, numbers in the shortest
// form that reads back to the value written.
#include "results/csv_table.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstring>
#include <limits>
#include <stdexcept>

#include "io/csv_records.h"

namespace varokin {
namespace {

TEST(CsvTable, RowsOfATableInAString) {
  constexpr TableColumn kColumns[] = {{"label", ColumnType::string, "", "a label"},
                                      {"count", ColumnType::integer, "individuals", "a count"}};
  const TableSchema schema{"counts", "a table of counts", kColumns};
  std::string text = "replaced";
  CsvTable table(text, schema);
  EXPECT_EQ(table.File(), "counts.csv");
  EXPECT_EQ(text, "set,replicate,label,count\n");
  table.Write(CsvRow(RowKey{1, 1}).Text("a").Integer(3));
  table.MarkComplete();
  table.Write(CsvRow(RowKey{2, 1}).Text("b,c").Empty());
  table.HoldBack(true);
  table.Write(CsvRow(RowKey{2, 1}).Text("held back").Integer(0));
  table.HoldBack(false);
  table.Rows("2,2,\"d\",4\n");
  EXPECT_EQ(text, "set,replicate,label,count\n1,1,\"a\",3\n2,1,\"b,c\",\n2,2,\"d\",4\n");
  EXPECT_THROW(table.Write(CsvRow(RowKey{3, 1}).Text("one field short")), std::logic_error);
  table.CutToComplete();
  EXPECT_EQ(text, "set,replicate,label,count\n1,1,\"a\",3\n");
}

TEST(CsvTable, TextFieldsQuotedAsRfc4180Says) {
  const struct {
    std::string text;
    std::string quoted;
  } cases[] = {
      {"plain", "\"plain\""},
      {"", "\"\""},
      {"a,b", "\"a,b\""},
      {"say \"hi\"", "\"say \"\"hi\"\"\""},
      {"two\nlines", "\"two\nlines\""},
      {"cr\r\nlf, \"all\"", "\"cr\r\nlf, \"\"all\"\"\""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(QuotedText(c.text), c.quoted);
    const CsvText read = ReadCsvRecords("x," + QuotedText(c.text) + ",y\n");
    ASSERT_EQ(read.records.size(), 1u);
    EXPECT_EQ(read.records[0].fields, (std::vector<std::string>{"x", c.text, "y"}));
  }
}

TEST(CsvTable, RealsReadBackToTheSameValue) {
  for (float value : {0.1f, 1.0e-7f, 16777216.0f, 3.4028235e38f, std::numeric_limits<float>::denorm_min(), -2.5f,
                      1.0f / 3.0f, 0.0f}) {
    const std::string text = ShortestText(value);
    float back = 0.0f;
    std::from_chars(text.data(), text.data() + text.size(), back);
    EXPECT_EQ(std::memcmp(&back, &value, sizeof value), 0) << text;
  }
  EXPECT_EQ(ShortestText(std::numeric_limits<float>::quiet_NaN()), "NaN");
  EXPECT_EQ(ShortestText(-std::numeric_limits<double>::infinity()), "-INF");
  EXPECT_EQ(CsvRow(RowKey{2, 1}).Whole(1.0e7f).Real(1.0e7f).Boolean(true).Empty().Line(), "2,1,10000000,1e+07,true,");
}

}  // namespace
}  // namespace varokin
