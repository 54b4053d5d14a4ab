// The field notation against the established input/output vectors.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "io/field_format.h"
#include "io/field_read.h"

namespace varokin {
namespace {

// Returns the rows below the heading, split at tabs. Empty cells between tabs are kept, but a tab
// at the very end of a line adds no further cell. The tests address cells by position, so column
// order matters.
std::vector<std::vector<std::string>> ReadTable(const std::string& name) {
  std::ifstream file(std::string(VAROKIN_TEST_DATA) + "/" + name);
  std::vector<std::vector<std::string>> rows;
  std::string line;
  std::getline(file, line);  // column names
  while (std::getline(file, line)) {
    std::vector<std::string> cells;
    std::stringstream stream(line);
    std::string cell;
    while (std::getline(stream, cell, '\t')) cells.push_back(cell);
    rows.push_back(cells);
  }
  // A file that cannot be opened also gives no rows; without this check the loops over the table
  // would pass without testing anything.
  EXPECT_FALSE(rows.empty()) << name;
  return rows;
}

// Drops one character at each end without checking that it is a quote. The quotes let leading and
// trailing blanks count as part of a value.
std::string Unquote(const std::string& text) { return text.substr(1, text.size() - 2); }

// "F7.3" -> kind 'F', width 7, decimals 3.
void ParseFormat(const std::string& format, char& kind, int& w, int& d) {
  kind = format[0];
  const size_t point = format.find('.');
  // Without a point, as in "I5", the count is still huge and substr stops at the end of the text,
  // which gives width 5 and decimals 0.
  w = std::stoi(format.substr(1, point - 1));
  d = point == std::string::npos ? 0 : std::stoi(format.substr(point + 1));
}

// Columns are format, value and quoted result. The value itself is quoted only for kind A, where
// its blanks matter.
TEST(FieldVectors, Output) {
  for (const auto& row : ReadTable("output.tsv")) {
    char kind;
    int w, d;
    ParseFormat(row[0], kind, w, d);
    const std::string expected = Unquote(row[2]);
    std::string actual;
    if (kind == 'I') actual = I(std::stoll(row[1]), w);
    // strtof rounds the decimal text once, straight to float, and does not throw on values out of
    // range as std::stof does.
    if (kind == 'F') actual = F(std::strtof(row[1].c_str(), nullptr), w, d);
    if (kind == 'A') actual = A(Unquote(row[1]), w);
    EXPECT_EQ(actual, expected) << row[0] << " " << row[1];
  }
}

// The expected text is in the fourth column for reals and in the third for integers.
TEST(FieldVectors, FreeFormat) {
  for (const auto& row : ReadTable("free.tsv")) {
    if (row[0] == "real") {
      EXPECT_EQ(FreeReal(std::strtof(row[1].c_str(), nullptr)), Unquote(row[3])) << row[1];
    } else {
      EXPECT_EQ(FreeInt(std::stoll(row[1])), Unquote(row[2])) << row[1];
    }
  }
}

// "ERROR" stands for a read that gives no value. The ASSERT leaves only this helper, so the caller
// goes on with its next row.
void ExpectReal(const std::optional<float>& actual, const std::string& expected, const std::string& context) {
  if (expected == "ERROR") {
    EXPECT_FALSE(actual.has_value()) << context;
    return;
  }
  ASSERT_TRUE(actual.has_value()) << context;
  const float want = std::strtof(expected.c_str(), nullptr);
  EXPECT_EQ(*actual, want) << context;
  // 0.0 and -0.0 compare equal, so the sign needs its own check.
  EXPECT_EQ(std::signbit(*actual), std::signbit(want)) << context;
}

TEST(FieldVectors, Input) {
  for (const auto& row : ReadTable("input.tsv")) {
    const std::string& format = row[0];
    const std::string text = Unquote(row[1]);
    const std::string& expected = row[2];
    const std::string context = format + " " + row[1];
    // These rows read a single free-format value from the start of the text; the others read a
    // fixed-width field.
    if (format.rfind("number-", 0) == 0 || format.rfind("word-", 0) == 0) {
      size_t pos = 0;
      const FreeValue value = NextFreeValue(text, pos);
      if (expected == "UNCHANGED") {
        EXPECT_EQ(value.kind, FreeValue::Unchanged) << context;
      } else if (expected == "NEXT-LINE") {
        EXPECT_EQ(value.kind, FreeValue::NextLine) << context;
      } else if (format == "number-int") {
        // A result that is not a value counts as a failed read, which is what "ERROR" expects.
        const auto read = value.kind == FreeValue::Value ? ParseFreeInt(value.text) : std::nullopt;
        if (expected == "ERROR") {
          EXPECT_FALSE(read.has_value()) << context;
        } else {
          ASSERT_TRUE(read.has_value()) << context;
          EXPECT_EQ(*read, std::stoi(expected)) << context;
        }
      } else if (format == "number-real") {
        ExpectReal(value.kind == FreeValue::Value ? ParseFreeReal(value.text) : std::nullopt, expected, context);
      } else {
        ASSERT_EQ(value.kind, FreeValue::Value) << context;
        // The width follows the five characters of "word-", so "word-8" pads to 8.
        EXPECT_EQ(PadWord(value.text, std::stoi(format.substr(5))), Unquote(expected)) << context;
      }
      continue;
    }
    char kind;
    int w, d;
    ParseFormat(format, kind, w, d);
    std::string field = text;
    // Fields are brought to 50 characters with blanks, as if cut from a longer line. Only F6.5
    // rows keep their own length.
    if (kind != 'F' || format != "F6.5") field.resize(50, ' ');
    if (kind == 'I') {
      const auto read = ReadIntField(field, w);
      if (expected == "ERROR") {
        EXPECT_FALSE(read.has_value()) << context;
      } else {
        ASSERT_TRUE(read.has_value()) << context;
        EXPECT_EQ(*read, std::stoi(expected)) << context;
      }
    } else if (kind == 'F') {
      ExpectReal(ReadRealField(field, w, d), expected, context);
    } else {
      // The result length is taken from the expected text, so its trailing blanks are compared
      // too.
      EXPECT_EQ(ReadTextField(field, w, static_cast<int>(Unquote(expected).size())), Unquote(expected)) << context;
    }
  }
}

}  // namespace
}  // namespace varokin
