// Parameter tables as the programs people use write them: R's three writers,
// two spreadsheets and a text editor give the same sets; text in other
// encodings, tables without a set and misplaced headers are refused with one
// line that says what the file is and how to mend it.
#include "params/table_dialect.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "params/batch_columns.h"
#include "params/column_text.h"
#include "params/parameter_sets.h"

namespace varokin {
namespace {

std::string Fixture(const std::string& name) {
  std::ifstream file(std::string(VAROKIN_TEST_DATA) + "/tables/" + name, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// Every column of every set as text, with the label and DispSD.
std::vector<std::string> SetTexts(const ParameterSets& sets) {
  std::vector<std::string> texts;
  for (const ParameterSet& set : sets.sets) {
    RunParameters settings = set.parameters;
    std::string text = "label=" + set.label + " DispSD=" + (settings.DispSD ? RealText(*settings.DispSD) : "none");
    for (const BatchColumn& column : BatchColumns(settings))
      text += " " + std::string(column.name) + "=" + ColumnText(column);
    texts.push_back(text);
  }
  return texts;
}

TEST(TableDialects, EveryWriterGivesTheSameSets) {
  // tests/data/tables: the same data frame of two sets (a label with a comma
  // and quotes, a DispSD missing in the first) as written by
  //   R:           write.csv, write.csv2, write.table(sep = "\t"), each with row.names = FALSE
  //   spreadsheet: "CSV UTF-8" (byte-order mark, CR LF, 1E-08), the semicolon CSV of a
  //                locale with the decimal comma (CR LF), and one with quoted text, two
  //                empty formatted columns at the right and an empty row below
  //   text editor: blanks after the commas and no final line end; tabs and an empty last line
  const ParameterSets reference = ReadParameterSets("r.csv", Fixture("r-write.csv.csv"));
  ASSERT_FALSE(reference.error) << reference.error->Message();
  ASSERT_EQ(reference.sets.size(), 2u);
  EXPECT_EQ(reference.sets[0].label, "wet, \"hot\"");
  EXPECT_FALSE(reference.sets[0].parameters.DispSD);
  EXPECT_EQ(reference.sets[1].parameters.DispSD, 2.5f);
  EXPECT_EQ(reference.sets[1].parameters.Flucmy, 0.5f);
  EXPECT_EQ(reference.sets[0].parameters.minD, 1e-08f);
  for (const char* name : {"r-write.csv2.csv", "r-write.table.tsv", "excel-utf8.csv", "excel-semicolon.csv",
                           "libreoffice.csv", "editor.csv", "editor.tsv"}) {
    const ParameterSets sets = ReadParameterSets(name, Fixture(name));
    ASSERT_FALSE(sets.error) << name << ": " << sets.error->Message();
    EXPECT_EQ(SetTexts(sets), SetTexts(reference)) << name;
    // The second set's Disp of 0.5 warns in every dialect alike.
    ASSERT_EQ(sets.warnings.size(), 1u) << name;
    EXPECT_EQ(sets.warnings[0], std::string(name) +
                                    " row 2, column Disp: 0.5 lies strictly between 0 and 1: every such value gives "
                                    "the same dispersal kernel (a Gaussian whose standard deviation is DispSD, 2.5 "
                                    "cells), not a kernel that depends on the value");
  }
}

// The R table with one change: `from` replaced by `to` (once).
std::string Changed(const std::string& from, const std::string& to) {
  std::string text = Fixture("r-write.csv.csv");
  return text.replace(text.find(from), from.size(), to);
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  text.replace(text.find(from), from.size(), to);
  return text;
}

// The R table with `before` put in front of line k (from 0) and `after`
// added to its end, for every k of lines.
std::string Around(const std::vector<std::pair<size_t, std::pair<std::string, std::string>>>& lines) {
  std::stringstream in(Fixture("r-write.csv.csv"));
  std::string text;
  size_t k = 0;
  for (std::string line; std::getline(in, line); ++k) {
    for (const auto& [at, change] : lines) {
      if (at == k) line = change.first + line + change.second;
    }
    text += line + "\n";
  }
  return text;
}

std::string Utf16LittleEndian(const std::string& text, bool mark) {
  std::string wide = mark ? "\xFF\xFE" : "";
  for (char c : text) wide += std::string{c, '\0'};
  return wide;
}

TEST(TableDialects, FilesRefusedWithWhatTheyAreAndHowToMendThem) {
  const std::string csv = Fixture("r-write.csv.csv");
  const std::string header = csv.substr(0, csv.find('\n') + 1);
  const std::string utf8 = "; in a spreadsheet: CSV UTF-8; in a shell: iconv -f ";
  struct Case {
    std::string text;
    std::string error;
  };
  for (const Case& c : {
           Case{Utf16LittleEndian(csv, true),
                "t.csv is UTF-16 text, which varokin does not read: save it as UTF-8 (in R: fileEncoding = "
                "\"UTF-8\"" +
                    utf8 + "UTF-16 -t UTF-8 t.csv > t-utf8.csv)"},
           Case{Utf16LittleEndian(csv, false),
                "t.csv is UTF-16LE text, which varokin does not read: save it as UTF-8 (in R: fileEncoding = "
                "\"UTF-8\"" +
                    utf8 + "UTF-16LE -t UTF-8 t.csv > t-utf8.csv)"},
           Case{std::string("\0\0\xFE\xFF\0\0\0A", 8),
                "t.csv is UTF-32 text, which varokin does not read: save it as UTF-8 (in R: fileEncoding = "
                "\"UTF-8\"" +
                    utf8 + "UTF-32 -t UTF-8 t.csv > t-utf8.csv)"},
           Case{header,
                "t.csv: the table has a header row but no parameter set (each row after the header is one set)"},
           Case{header + ",,,\n\n",
                "t.csv: the table has a header row but no parameter set (each row after the header is one set)"},
           Case{"\n\r\n" + csv,
                "t.csv: line 1 is empty, but a parameter table's header row of column names must be its first line "
                "(delete the empty lines before line 3)"},
           Case{Changed("\"dry\"", "\"d\xE9j\xE0 vu\""),
                "t.csv row 2, column label: 'd\\xE9j\\xE0 vu' is not UTF-8 text; save the file as UTF-8 (in a "
                "spreadsheet: CSV UTF-8; in R: fileEncoding = \"UTF-8\")"},
           Case{Changed("\"SampA\"", "\"Samp\xC0\tA\""),
                "t.csv header, column 3: 'Samp\\xC0\\tA' is not UTF-8 text; save the file as UTF-8 (in a "
                "spreadsheet: CSV UTF-8; in R: fileEncoding = \"UTF-8\")"},
           Case{Changed(",2,\"dep\"", ",NA,\"dep\""),
                "t.csv row 2, column IndFac: 'NA', R's mark of a missing value (every column but label and DispSD "
                "needs a value in every row)"},
           Case{Changed(",2,\"dep\"", ",,\"dep\""),
                "t.csv row 2, column IndFac: empty cell (every column but label and DispSD needs a value in every "
                "row)"},
           Case{Around({{0, {"\"\",", ""}}, {1, {"\"1\",", ""}}, {2, {"\"2\",", ""}}}),
                "t.csv header: column 1 has no name but holds values (row 1: '1'); from R, write the table without "
                "row names: write.csv(x, row.names = FALSE)"},
           Case{Replaced(Replaced(Changed("\"Method\",", "\"Method\",\"\","), "\"lin\",", "\"lin\",x,"), "\"dep\",",
                         "\"dep\",,"),
                "t.csv header: column 9 has no name but holds values (row 1: 'x') (it follows column Method); give "
                "it the name of a parameter column or delete it"},
           Case{Around({{0, {"", ",,"}}, {1, {"", ",,"}}, {2, {"", ",,later"}}}),
                "t.csv header: column 39 has no name but holds values (row 2: 'later') (it follows column DispSD); "
                "give it the name of a parameter column or delete it"},
           Case{Changed("\n\"dry\"", "\n,,,\n\"dry\""),
                "t.csv row 2: the row is empty; each row after the header is one parameter set (delete the empty "
                "row)"},
       }) {
    const ParameterSets sets = ReadParameterSets("t.csv", c.text);
    ASSERT_TRUE(sets.error) << c.error;
    EXPECT_EQ(sets.error->Message(), c.error);
  }
}

TEST(TableDialects, ValuesShownInOneLineAndCut) {
  const std::string label = "\"two\nlines\r\x01" + std::string(70, 'x') + "\"";
  std::string text = Changed("\"wet, \"\"hot\"\"\"", label);
  text.replace(text.find("\"lin\""), 5, "\"l\nin\"");
  const ParameterSets sets = ReadParameterSets("t.csv", text);
  ASSERT_TRUE(sets.error);
  EXPECT_EQ(sets.error->Message(), "t.csv row 1, column Method: 'l\\nin' is not one of seq, dep, ind, oct, lin, all");
  text = Changed("\"lin\"", "\"" + std::string(100, 'y') + "\xE2\x80\x94\"");
  EXPECT_EQ(ReadParameterSets("t.csv", text).error->Message(),
            "t.csv row 1, column Method: '" + std::string(60, 'y') + "…' is not one of seq, dep, ind, oct, lin, all");
}

TEST(TableDialects, TheHeaderLineDecides) {
  const std::vector<std::string_view> names = {"Areal", "SampA", "label"};
  struct Case {
    std::string line;
    std::optional<char> separator;
  };
  for (const Case& c : {
           Case{"Areal,SampA,label", ','},
           Case{"\"Areal\";\"SampA\";\"label\"", ';'},
           Case{"Areal\tSampA\tlabel\r", '\t'},
           Case{"Areal;SampA;label,x", ';'},  // two names split by semicolons, one by commas
           Case{"  Areal   SampA  maxSa", std::nullopt},
           Case{"my runs, 2026", std::nullopt},
           Case{"Areal", std::nullopt},
       }) {
    const std::optional<TableDialect> dialect = DialectOfHeader(c.line, names);
    EXPECT_EQ(dialect ? std::optional<char>(dialect->separator) : std::nullopt, c.separator) << c.line;
  }
  EXPECT_EQ(NumberText("0,5", TableDialect{';', true}), "0.5");
  EXPECT_EQ(NumberText("1,5e-3", TableDialect{';', true}), "1.5e-3");
  EXPECT_EQ(NumberText("1.000,5", TableDialect{';', true}), "1.000,5");  // no thousands marks: not a number
  EXPECT_EQ(NumberText("0,5", TableDialect{}), "0,5");
  EXPECT_EQ(WithDoubledQuotes("\"a \\\"b\\\"\"\tx\\\"y\n", TableDialect{'\t', false, true}),
            "\"a \"\"b\"\"\"\tx\\\"y\n");
}

}  // namespace
}  // namespace varokin
