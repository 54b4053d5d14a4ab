// Splitting comma-separated text into records: fields as written, the line
// each record starts on, and the line and kind of what makes a text
// malformed.
#include "io/csv_records.h"

#include <gtest/gtest.h>

#include <sstream>

namespace varokin {
namespace {

using Records = std::vector<std::vector<std::string>>;

Records Fields(const CsvText& csv) {
  Records out;
  for (const CsvRecord& record : csv.records) out.push_back(record.fields);
  return out;
}

TEST(CsvRecords, WellFormedText) {
  struct Case {
    const char* text;
    Records records;
  };
  for (const Case& c : {
           Case{"a,b\n1,2\n", {{"a", "b"}, {"1", "2"}}},
           Case{"a,b\r\n1,2\r\n", {{"a", "b"}, {"1", "2"}}},
           Case{"\xEF\xBB\xBF"
                "a,b\n1,2",
                {{"a", "b"}, {"1", "2"}}},
           Case{"a,b\n1,\n", {{"a", "b"}, {"1", ""}}},
           Case{"\"a,1\",\"say \"\"hi\"\"\"\n", {{"a,1", "say \"hi\""}}},
           Case{"\"two\nlines\",x\n", {{"two\nlines", "x"}}},
           Case{"\"\",x\n", {{"", "x"}}},
           Case{" a , b \n", {{" a ", " b "}}},
           Case{"a\n\n\n", {{"a"}}},
           Case{"a\n\nb\n", {{"a"}, {""}, {"b"}}},
           Case{"", {}},
           Case{"\"a\"\r\n\"b\r\nc\"\r\n", {{"a"}, {"b\r\nc"}}},
           Case{"a\tb,\t\n", {{"a\tb", "\t"}}},
       }) {
    const CsvText csv = ReadCsvRecords(c.text);
    EXPECT_FALSE(csv.error) << c.text;
    EXPECT_EQ(Fields(csv), c.records) << c.text;
  }
}

TEST(CsvRecords, OtherSeparatorsAndQuotesTakenAsText) {
  EXPECT_EQ(Fields(ReadCsvRecords("a;\"b;c\"\r\n1,5;2\n", ';')), (Records{{"a", "b;c"}, {"1,5", "2"}}));
  EXPECT_EQ(Fields(ReadCsvRecords("a\t\"b\tc\"\n1,5\t2\n", '\t')), (Records{{"a", "b\tc"}, {"1,5", "2"}}));
  // Without strict quotes a quote inside a field is text; one around a
  // whole field still quotes it.
  EXPECT_EQ(Fields(ReadCsvRecords("say \"hi\"\t\"x\ty\"\n", '\t', false)), (Records{{"say \"hi\"", "x\ty"}}));
  EXPECT_TRUE(ReadCsvRecords("say \"hi\"\tx\n", '\t').error);
}

TEST(CsvRecords, RecordsKnowTheirLines) {
  const CsvText csv = ReadCsvRecords("h\n\"a\nb\"\nc\n\nd\n");
  ASSERT_EQ(csv.records.size(), 5u);
  EXPECT_EQ(csv.records[1].line, 2);
  EXPECT_EQ(csv.records[2].line, 4);
  EXPECT_EQ(csv.records[3].line, 5);
  EXPECT_EQ(csv.records[4].line, 6);
}

// A malformed text also tells how many records came before the problem.
TEST(CsvRecords, RecordsBeforeTheProblem) {
  EXPECT_EQ(ReadCsvRecords("h\n1\n2,\"3\n").recordsBeforeError, 2u);
  EXPECT_EQ(ReadCsvRecords("h\n\n1,x\"\n").recordsBeforeError, 2u);
}

TEST(CsvRecords, MalformedText) {
  struct Case {
    const char* text;
    const char* error;
  };
  for (const Case& c : {
           Case{"a,b\n1,\"2\n", "line 2: a quoted field is not closed"},
           Case{"a,b\n1,x\"y\"\n", "line 2: a double quote inside a field that does not begin with one"},
           Case{"a,\"b\"c\n", "line 1: text after the closing double quote of a field"},
           Case{"a,b\n1,\"x\ny\",\"open\nz", "line 3: a quoted field is not closed"},
           Case{"a\n\n\"b\nc\",d\"e\n", "line 4: a double quote inside a field that does not begin with one"},
           Case{"a\n\n\"b\nc\"d\n", "line 4: text after the closing double quote of a field"},
       }) {
    const CsvText csv = ReadCsvRecords(c.text);
    ASSERT_TRUE(csv.error) << c.text;
    EXPECT_EQ(*csv.error, c.error);
    EXPECT_TRUE(csv.records.empty());
    EXPECT_EQ(csv.parserError, "error parsing data while strict checking enabled");
  }
}

// Record by record: the records ReadCsvRecords gives, each handed on as it
// ends (an empty line at the end too), and the same problem.
TEST(CsvRecords, ScannedRecordByRecord) {
  for (const char* text : {"h\n\"a\nb\"\nc\n\nd\n", "a,b\n1,2\n\n", "a,b\n1,\"2\n"}) {
    CsvText scanned;
    const std::optional<CsvProblem> problem =
        ScanCsvRecords(text, [&](CsvRecord&& record) { scanned.records.push_back(std::move(record)); });
    const CsvText read = ReadCsvRecords(text);
    ASSERT_EQ(problem.has_value(), read.error.has_value()) << text;
    if (problem) {
      EXPECT_EQ(problem->error, *read.error);
      EXPECT_EQ(problem->recordsBefore, read.recordsBeforeError);
      EXPECT_EQ(problem->parserError, read.parserError);
      continue;
    }
    if (!scanned.records.empty() && scanned.records.back().fields == std::vector<std::string>{""})
      scanned.records.pop_back();
    EXPECT_EQ(Fields(scanned), Fields(read)) << text;
    for (size_t i = 0; i < read.records.size(); ++i) EXPECT_EQ(scanned.records[i].line, read.records[i].line);
  }
}

// Read from a stream, records come one at a time, each as soon as its line
// is read (the rest of the text still unread), until the first problem.
TEST(CsvRecordStream, RecordsOneAtATimeUntilTheFirstProblem) {
  std::istringstream in("h,k\n1,2\n\n3,\"4\n");
  CsvRecordStream stream(in);
  const std::optional<CsvRecord> header = stream.Next();
  ASSERT_TRUE(header);
  EXPECT_EQ(header->fields, (std::vector<std::string>{"h", "k"}));
  EXPECT_EQ(in.tellg(), 4);  // only the first line read
  const std::optional<CsvRecord> row = stream.Next();
  ASSERT_TRUE(row);
  EXPECT_EQ(row->line, 2);
  EXPECT_FALSE(stream.Next());  // the quoted field is never closed
  ASSERT_TRUE(stream.Error());
  EXPECT_EQ(*stream.Error(), "line 4: a quoted field is not closed");
  EXPECT_EQ(stream.RecordsCompleted(), 3u);
  EXPECT_FALSE(stream.Next());
}

}  // namespace
}  // namespace varokin
