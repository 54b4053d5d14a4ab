// Reading parameter tables: the header, the cells and the checks of each row.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <utility>

#include "params/batch_columns.h"
#include "params/column_text.h"
#include "params/parameter_sets.h"

namespace varokin {
namespace {

using Cells = std::vector<std::pair<std::string, std::string>>;

// A valid set (the first set of the example batch) as column name and cell.
Cells ValidRow() {
  // Many expected messages below depend on these values. Areal 16 with FracM rmd is checked as a
  // side of 17, which bounds SampA at 17 and DispSD at 170; Class 6 bounds DWDmy just below 64;
  // maxD 5 bounds minD. The row has the 35 required columns and leaves out the optional label and
  // DispSD.
  return {{"Areal", "16"},   {"SampA", "10"},    {"maxSa", "10"},     {"minSa", "1"},        {"StepSa", "3"},
          {"IndFac", "1.0"}, {"Method", "lin"},  {"Species", "20"},   {"maxD", "5"},         {"minD", "1e-08"},
          {"Dfluc", "0"},    {"Flucmy", "0.5"},  {"FlucStD", "0.01"}, {"DWD", "power"},      {"SWD", "normal"},
          {"Class", "6"},    {"SWDmy", "3"},     {"SWDStD", "1"},     {"DWDmy", "0.9"},      {"DWDStD", "0"},
          {"Aggreg", "2"},   {"AreaHet", "5"},   {"RndHet", "rnd"},   {"FracM", "rmd"},      {"Scale1", "2"},
          {"Scale2", "1.5"}, {"Birth", "0.1"},   {"mig", "0.05"},     {"SpecRate", "0.001"}, {"DivInd", "sha"},
          {"DFix", "0.2"},   {"GridHet", "fix"}, {"SpecM", "r"},      {"Succ", "no"},        {"Disp", "1"}};
}

// Returns a copy of the row with the changes applied: a column already there keeps its place and
// gets the new cell, and other names are added at the end.
Cells With(Cells cells, const std::map<std::string, std::string>& changes) {
  for (auto& [name, cell] : cells) {
    if (changes.count(name)) cell = changes.at(name);
  }
  // Adds the names the first loop could not match, such as label and DispSD, in the map's sorted
  // order.
  for (const auto& [name, cell] : changes) {
    bool known = false;
    for (const auto& pair : cells) known = known || pair.first == name;
    if (!known) cells.emplace_back(name, cell);
  }
  return cells;
}

// Joins rows into CSV text, taking the header from the first row, so every row must have the same
// columns in the same order. Cells go in exactly as given, without quoting: a case that needs
// quotes writes them itself, and a cell "1,5" turns into two values. The comma is left out while
// the line is still empty, so the first cell must hold text.
std::string Table(const std::vector<Cells>& rows) {
  std::string header, text;
  for (const auto& [name, cell] : rows.at(0)) header += (header.empty() ? "" : ",") + name;
  text = header + "\n";
  for (const Cells& row : rows) {
    std::string line;
    for (const auto& [name, cell] : row) line += (line.empty() ? "" : ",") + cell;
    text += line + "\n";
  }
  return text;
}

// Changes a few cells of the valid row at a time, so that the expected problem is the one the
// change causes. Cases with an empty error pin down what the reader accepts, including the limits
// themselves: DispSD may be exactly 0.5 or 170 (10 x 17).
TEST(ParameterTable, RowsAndTheirProblems) {
  struct Case {
    std::map<std::string, std::string> changes;
    std::string error;  // empty: the row is accepted
  };
  const std::string at = "p.csv row 1, column ";
  // Whole numbers may be written with an exponent (1.6e1 is 16), but 3e9 exceeds 32 bits and 1e39
  // exceeds a float. DWDmy 64 equals 2^6 and is refused because the limit uses 0.693147, slightly
  // below ln 2, which gives 63.99994 for Class 6. NA counts as missing with or without quotes, yet
  // is accepted for label and DispSD.
  for (const Case& c : {
           Case{{}, ""},
           Case{{{"Areal", "1.6e1"}, {"maxSa", "1e+01"}}, ""},
           Case{{{"IndFac", " 10 "}, {"Method", "\"seq\""}}, ""},
           Case{{{"DispSD", ""}}, ""},
           Case{{{"DispSD", "2.5"}, {"label", "\"dry, hot\""}}, ""},
           Case{{{"DispSD", "0.5"}}, ""},
           Case{{{"DispSD", "170"}}, ""},
           Case{{{"Method", "lni"}}, at + "Method: 'lni' is not one of seq, dep, ind, oct, lin, all"},
           Case{{{"Method", "SEQ"}}, at + "Method: 'SEQ' is not one of seq, dep, ind, oct, lin, all"},
           Case{{{"GridHet", "fixed"}}, at + "GridHet: 'fixed' is not one of fix, rnd"},
           Case{{{"Succ", "mainland"}}, at + "Succ: 'mainland' is not one of no, succ, main"},
           Case{{{"Succ", "yes"}}, at + "Succ: 'yes' is not one of no, succ, main"},
           Case{{{"FracM", "fractal1"}}, at + "FracM: 'fractal1' is longer than 7 characters"},
           Case{{{"SampA", "30"}},
                at + "SampA: '30' is not within 1 to Areal (17) (Areal 16 with an rmd habitat is a side of 17)"},
           Case{{{"IndFac", "0"}}, at + "IndFac: '0' is not above 0"},
           // A side below one cell is named as the column at fault.
           Case{{{"Areal", "-5"}}, at + "Areal: '-5' is not at least 1 (the side of the grid, in cells)"},
           Case{{{"Areal", "0"}}, at + "Areal: '0' is not at least 1 (the side of the grid, in cells)"},
           Case{{{"Areal", "1"}},
                at + "SampA: '10' is not within 1 to Areal (2) (Areal 1 with an rmd habitat is a side of 2)"},
           Case{{{"IndFac", ""}},
                at + "IndFac: empty cell (every column but label and DispSD needs a value in every row)"},
           Case{{{"DispSD", "NA"}, {"label", "NA"}}, ""},
           Case{{{"IndFac", "1,5"}}, "p.csv row 1: 36 values where the header names 35 columns"},
           Case{{{"IndFac", "NA"}},
                at + "IndFac: 'NA', R's mark of a missing value (every column but label and DispSD needs a value in "
                     "every row)"},
           Case{{{"IndFac", "\"NA\""}},
                at + "IndFac: 'NA', R's mark of a missing value (every column but label and DispSD needs a value in "
                     "every row)"},
           Case{{{"IndFac", "1e39"}}, at + "IndFac: '1e39' is not a number within single precision"},
           Case{{{"Areal", "2.5"}}, at + "Areal: '2.5' is not a whole number within 32 bits"},
           Case{{{"Areal", "3e9"}}, at + "Areal: '3e9' is not a whole number within 32 bits"},
           Case{{{"minD", "6"}}, at + "minD: '6' is above maxD (5); with maxD above 0 minD may not exceed it"},
           Case{{{"Dfluc", "-1.5"}}, at + "Dfluc: '-1.5' is not within -1 to 1"},
           Case{{{"DWDmy", "64"}},
                at + "DWDmy: '64' is not within 0 to 63.99994 (e^(0.693147 Class), just below 2^Class)"},
           Case{{{"Disp", "1.5"}}, at + "Disp: '1.5' is not within 0 to 1"},
           Case{{{"DispSD", "0"}},
                at + "DispSD: '0' is not within 0.5 to 10 x Areal (17) (Areal 16 with an rmd habitat is a side of 17)"},
           Case{
               {{"DispSD", "0.4"}},
               at +
                   "DispSD: '0.4' is not within 0.5 to 10 x Areal (17) (Areal 16 with an rmd habitat is a side of 17)"},
           Case{
               {{"DispSD", "171"}},
               at +
                   "DispSD: '171' is not within 0.5 to 10 x Areal (17) (Areal 16 with an rmd habitat is a side of 17)"},
           Case{{{"DispSD", "wide"}}, at + "DispSD: 'wide' is not a number within single precision"},
       }) {
    const ParameterSets sets = ReadParameterTable("p.csv", Table({With(ValidRow(), c.changes)}));
    if (c.error.empty()) {
      EXPECT_FALSE(sets.error) << sets.error->Message();
      EXPECT_EQ(sets.sets.size(), 1u);
    } else {
      // ASSERT rather than EXPECT, because the next line reads the error and must not run when
      // there is none.
      ASSERT_TRUE(sets.error) << c.error;
      EXPECT_EQ(sets.error->Message(), c.error);
    }
  }
}

// Pairs altered headers with the unchanged valid row. Several headers have more than one problem,
// so the cases also fix which is reported: putting a second Areal in place of Disp is named as a
// duplicate, not as a missing Disp.
TEST(ParameterTable, HeaderProblems) {
  const std::string valid = Table({ValidRow()});
  // Starts at the newline itself, so that a header and this text join into a complete table.
  const std::string row = valid.substr(valid.find('\n'));
  const std::string header = valid.substr(0, valid.find('\n'));
  struct Case {
    std::string header;
    std::string error;
  };
  // Replaces the first occurrence of a text that must be in the header; if it is absent, find
  // returns npos and replace throws. The comma in ",Disp" is part of the match, so the replacement
  // has to bring its own.
  auto replaced = [&](const std::string& from, const std::string& to) {
    std::string text = header;
    text.replace(text.find(from), from.size(), to);
    return text;
  };
  // Using label in place of Disp gives a known name, which leaves the missing column as the
  // problem. The empty quoted name in the last case is what R writes above row names; the header
  // then has 36 names for 35 values, but the unnamed column is reported first.
  for (const Case& c : {
           Case{replaced("Method", "Metod"), "p.csv header: unknown column 'Metod'"},
           Case{replaced("Areal", "areal"), "p.csv header: unknown column 'areal' (did you mean Areal?)"},
           Case{replaced(",Disp", ",Areal"), "p.csv header: column Areal appears twice"},
           Case{replaced(",Disp", ",label"), "p.csv header: missing column Disp"},
           Case{replaced("Areal,SampA", "label,DispSD"), "p.csv header: missing columns Areal, SampA"},
           Case{"\"\"," + header,
                "p.csv header: column 1 has no name but holds values (row 1: '16'); from R, write the table without "
                "row names: write.csv(x, row.names = FALSE)"},
       }) {
    const ParameterSets sets = ReadParameterTable("p.csv", c.header + row);
    ASSERT_TRUE(sets.error) << c.header;
    EXPECT_EQ(sets.error->Message(), c.error);
  }
}

TEST(ParameterTable, NumbersAsWrittenInAnyColumnOrder) {
  // IndFac 10 without a decimal point must stay 10 here, whereas a batch file would read it as
  // 0.01 through its implied decimals.
  Cells row = With(ValidRow(), {{"IndFac", "10"}, {"Disp", "1"}, {"SWDmy", "5"}, {"label", "wet"}, {"DispSD", "3"}});
  // Reversing names and cells together shows that values are matched to columns by header name and
  // not by position.
  std::reverse(row.begin(), row.end());
  const ParameterSets sets = ReadParameterTable("p.csv", Table({row}));
  ASSERT_FALSE(sets.error) << sets.error->Message();
  const ParameterSet& set = sets.sets.at(0);
  EXPECT_EQ(set.number, 1);
  EXPECT_EQ(set.label, "wet");
  EXPECT_EQ(set.parameters.IndFac, 10.0f);
  EXPECT_EQ(set.parameters.Disp, 1.0f);
  EXPECT_EQ(set.parameters.SWDmy, 5.0f);
  EXPECT_EQ(set.parameters.DispSD, 3.0f);
  EXPECT_EQ(set.parameters.Areal, 16);  // as entered: the rmd rescale belongs to the run
  // Keywords are held padded with blanks on the right to their column's width, 7 characters for
  // Method and 4 for SpecM.
  EXPECT_EQ(set.parameters.Method.text(), "lin    ");
  EXPECT_EQ(set.parameters.SpecM.text(), "r   ");
}

TEST(ParameterTable, TheFirstBadRowIsNamedAndTheSetsBeforeItKept) {
  // SampA 17 in the second row is accepted because it equals the rescaled side, so the third row
  // is the first bad one. The two sets read before it are returned together with the error, which
  // means a caller has to check error and not just whether there are sets.
  const ParameterSets sets = ReadParameterTable(
      "p.csv", Table({ValidRow(), With(ValidRow(), {{"SampA", "17"}}), With(ValidRow(), {{"Method", "x"}})}));
  ASSERT_TRUE(sets.error);
  EXPECT_EQ(sets.error->Message(), "p.csv row 3, column Method: 'x' is not one of seq, dep, ind, oct, lin, all");
  EXPECT_EQ(sets.sets.size(), 2u);
}

TEST(ParameterTable, MalformedOrEmptyText) {
  EXPECT_EQ(ReadParameterTable("p.csv", "").error->Message(),
            "p.csv: the file is empty (a parameter table starts with a header row of column names)");
  // An unclosed quote is reported by line of the text rather than by row, since the text can't be
  // split into rows at that point.
  EXPECT_EQ(ReadParameterTable("p.csv", "Areal,\"SampA\n").error->Message(),
            "p.csv line 1: a quoted field is not closed");
  const ParameterSets headerOnly =
      ReadParameterTable("p.csv", Table({ValidRow()}).substr(0, Table({ValidRow()}).find('\n') + 1));
  ASSERT_TRUE(headerOnly.error);
  EXPECT_EQ(headerOnly.error->Message(),
            "p.csv: the table has a header row but no parameter set (each row after the header is one set)");
}

TEST(ParameterTable, ToldApartFromBatchFilesByContent) {
  // A table is recognised with a byte order mark, quoted names or CRLF line ends, and with label
  // as its first column. A comma alone is not enough, as in a batch header that reads "my runs,
  // 2026", and neither is a single column name without a comma.
  EXPECT_TRUE(IsParameterTable(Table({ValidRow()})));
  EXPECT_TRUE(IsParameterTable("\xEF\xBB\xBF\"Areal\",\"SampA\"\n"));
  EXPECT_TRUE(IsParameterTable("label,Areal\r\n"));
  EXPECT_FALSE(IsParameterTable("  Areal   SampA  maxSa\n 16 10 10\n"));
  EXPECT_FALSE(IsParameterTable("my runs, 2026\n 16 10 10\n"));
  EXPECT_FALSE(IsParameterTable("Areal\n"));
  EXPECT_FALSE(IsParameterTable(""));
}

}  // namespace
}  // namespace varokin
