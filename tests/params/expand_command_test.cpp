// The sweep maker: every base row for every combination of the varied
// values, labelled with them; columns and values refused in the table
// reader's words.
#include "params/expand_command.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "params/column_text.h"

namespace varokin {
namespace {

// Reads the example parameter table from the source tree. If the file can't be opened the result
// is an empty string, which the readers refuse as an empty file, so the tests stop at their check
// of base.error.
std::string ExampleTable() {
  std::ifstream file(std::string(VAROKIN_TEST_DATA) + "/../../examples/params.csv");
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// Parses one COLUMN=VALUES text that is expected to be valid. The check is EXPECT because ASSERT
// can't be used in a function that returns a value; *problem is evaluated only when the check
// fails, so it is not read while empty.
VariedColumn Varied(const std::string& text) {
  VariedColumn column;
  const auto problem = ReadVariedColumn(text, column);
  EXPECT_FALSE(problem) << *problem;
  return column;
}

// Three base rows times two Disp values times three SpecRate values give 18 sets. Base rows vary
// slowest, so index 17 is the third row with the last value of both columns. The blank after the
// comma in "0.5, 1" does not reach the label.
TEST(Expand, EveryRowForEveryCombinationLabelledWithItsValues) {
  const ParameterSets base = ReadParameterSets("params.csv", ExampleTable());
  ASSERT_FALSE(base.error);
  const ParameterSets sweep =
      ExpandSets("params.csv", base, false, {Varied("Disp=0.5, 1"), Varied("SpecRate=1e-4:1e-2:log:3")});
  ASSERT_FALSE(sweep.error) << sweep.error->Message();
  ASSERT_EQ(sweep.sets.size(), 3u * 2u * 3u);
  // The first row's six, the last column varying fastest.
  const std::vector<std::pair<float, float>> values = {{0.5f, 1e-4f}, {0.5f, 1e-3f}, {0.5f, 1e-2f},
                                                       {1.0f, 1e-4f}, {1.0f, 1e-3f}, {1.0f, 1e-2f}};
  for (size_t k = 0; k < values.size(); ++k) {
    EXPECT_EQ(sweep.sets[k].parameters.Disp, values[k].first) << k;
    EXPECT_EQ(sweep.sets[k].parameters.SpecRate, values[k].second) << k;
    // Sets are numbered through the whole sweep from 1, not by the base row they come from.
    EXPECT_EQ(sweep.sets[k].number, static_cast<int32_t>(k + 1));
    EXPECT_EQ(sweep.sets[k].parameters.Areal, base.sets[0].parameters.Areal);
  }
  // The ends of a range keep the text they were typed with (1e-4), while a computed value gets its
  // shortest form (0.001).
  EXPECT_EQ(sweep.sets[0].label, "rmd-habitat Disp=0.5 SpecRate=1e-4");
  EXPECT_EQ(sweep.sets[1].label, "rmd-habitat Disp=0.5 SpecRate=0.001");
  EXPECT_EQ(sweep.sets[17].label, "limited-dispersal Disp=1 SpecRate=1e-2");
  // Without labels, a base of several rows names the row.
  ParameterSets unlabelled = base;
  // With one value varied each base row gives one set, so index 2 is row 3. Cut down to a single
  // row, the label needs no row name.
  for (ParameterSet& set : unlabelled.sets) set.label.clear();
  EXPECT_EQ(ExpandSets("p.csv", unlabelled, false, {Varied("Disp=1")}).sets[2].label, "row 3 Disp=1");
  unlabelled.sets.resize(1);
  EXPECT_EQ(ExpandSets("p.csv", unlabelled, false, {Varied("Disp=1")}).sets[0].label, "Disp=1");
}

TEST(Expand, RangesEvenlyOrByEqualFactors) {
  // COUNT includes both ends: 10 to 20 in 3 steps by 5, and 1e-4 to 1e-2 in 5 multiplies by the
  // fourth root of 100, about 3.162. NA passes for DispSD, a column that may go without a value.
  EXPECT_EQ(Varied("Areal=10:20:lin:3").values, (std::vector<std::string>{"10", "15", "20"}));
  EXPECT_EQ(Varied("Species=1:100:log:3").values, (std::vector<std::string>{"1", "10", "100"}));
  EXPECT_EQ(Varied("Disp=0:1:lin:5").values, (std::vector<std::string>{"0", "0.25", "0.5", "0.75", "1"}));
  EXPECT_EQ(Varied("SpecRate=1e-4:1e-2:log:5").values,
            (std::vector<std::string>{"1e-4", "0.00031622776", "0.001", "0.0031622776", "1e-2"}));
  EXPECT_EQ(Varied("DispSD=NA,2").values, (std::vector<std::string>{"NA", "2"}));
}

TEST(Expand, ColumnsAndValuesRefusedAsTheReaderRefusesThem) {
  struct Case {
    std::string vary;
    std::string problem;
  };
  // These are refused while the text is parsed, before any table is involved. Generated values are
  // checked like typed ones: 10:20:lin:4 steps by 10/3, so its second value, 13.333333, is no
  // whole number for Areal.
  for (const Case& c : {
           Case{"Dsip=1", "--vary: unknown column 'Dsip'"},
           Case{"disp=1", "--vary: unknown column 'disp' (did you mean Disp?)"},
           Case{"Disp", "--vary 'Disp' is not COLUMN=VALUES (e.g. Disp=0.5,1 or SpecRate=1e-4:1e-2:log:5)"},
           Case{"label=a,b", "--vary: the label is not varied; each row's label names its values"},
           Case{"Disp=0.5,,1", "--vary Disp: '0.5,,1' holds an empty value"},
           Case{"Disp=half", "--vary Disp: 'half' is not a number within single precision"},
           Case{"Areal=2.5", "--vary Areal: '2.5' is not a whole number within 32 bits"},
           Case{"Areal=10:20:lin:4", "--vary Areal: '13.333333' is not a whole number within 32 bits"},
           Case{"Method=sequential", "--vary Method: 'sequential' is not one of seq, dep, ind, oct, lin, all"},
           Case{"Disp=0:1:cubic:3",
                "--vary Disp: '0:1:cubic:3' is not a range FROM:TO:lin|log:COUNT (the spacing is lin or log)"},
           Case{
               "Disp=0:1:log:3",
               "--vary Disp: '0:1:log:3' is not a range FROM:TO:lin|log:COUNT (a log range needs FROM and TO above 0)"},
           Case{"Disp=0:1:lin:0",
                "--vary Disp: '0:1:lin:0' is not a range FROM:TO:lin|log:COUNT (COUNT is a whole number from 1 to "
                "100000)"},
           Case{"Disp=0:1", "--vary Disp: '0:1' is not a range FROM:TO:lin|log:COUNT"},
       }) {
    VariedColumn column;
    const auto problem = ReadVariedColumn(c.vary, column);
    ASSERT_TRUE(problem) << c.vary;
    EXPECT_EQ(*problem, c.problem);
  }
  // A value the column allows only within the row's other values: the row
  // and the reader's words for the check.
  const ParameterSets base = ReadParameterSets("params.csv", ExampleTable());
  // Each text here must get through ReadVariedColumn, since Varied expects no problem, and fail
  // once it is put into a row. SampA=13 passes row 1, whose side is 17, and fails at row 2, whose
  // Areal is 12.
  for (const auto& [vary, problem] : std::vector<std::pair<std::string, std::string>>{
           {"Disp=1.5", "params.csv row 1 with Disp=1.5: column Disp: '1.5' is not within 0 to 1"},
           {"Method=lni",
            "params.csv row 1 with Method=lni: column Method: 'lni' is not one of seq, dep, ind, oct, lin, all"},
           {"SampA=13", "params.csv row 2 with SampA=13: column SampA: '13' is not within 1 to Areal (12)"},
           {"DispSD=0.3",
            "params.csv row 1 with DispSD=0.3: column DispSD: '0.3' is not within 0.5 to 10 x Areal (17) (Areal 16 "
            "with an rmd habitat is a side of 17)"},
       }) {
    const ParameterSets sweep = ExpandSets("params.csv", base, false, {Varied(vary)});
    ASSERT_TRUE(sweep.error) << vary;
    EXPECT_EQ(sweep.error->Message(), problem);
  }
  // 3 rows x 1000 x 1000 values make 3000000 sets; the message names the file but no row, as the
  // limit concerns the sweep as a whole.
  const ParameterSets huge =
      ExpandSets("params.csv", base, false, {Varied("Disp=0:1:lin:1000"), Varied("Birth=0:1:lin:1000")});
  ASSERT_TRUE(huge.error);
  EXPECT_EQ(huge.error->Message(), "params.csv: the sweep would have 3000000 sets, more than 1000000");
}

TEST(Expand, TheCommandPrintsATableThatReadsBackToTheSweep) {
  // The process id in the name keeps test runs going on at the same time from writing to one
  // another's file.
  const std::string path =
      std::filesystem::temp_directory_path() / ("varokin-expand-" + std::to_string(::getpid()) + ".csv");
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before ExpandCommand reads it.
  std::ofstream(path) << ExampleTable();
  std::ostringstream out, err;
  EXPECT_EQ(ExpandCommand(path, {"Disp=0.5,1", "Method=lin,seq"}, out, err), 0) << err.str();
  const ParameterSets back = ReadParameterSets("sweep.csv", out.str());
  ASSERT_FALSE(back.error) << back.error->Message();
  ASSERT_EQ(back.sets.size(), 12u);
  // Index 3 is the first row with the second Disp and the second Method, as Method varies fastest.
  EXPECT_EQ(back.sets[3].label, "rmd-habitat Disp=1 Method=seq");
  EXPECT_EQ(back.sets[3].parameters.Method, SampleDesign::seq);
  std::ostringstream none, refused;
  // A refused command returns 2 and leaves the output stream empty, so no partial table can be
  // taken for a sweep.
  EXPECT_EQ(ExpandCommand(path, {"Disp=1", "Disp=0"}, none, refused), 2);
  EXPECT_EQ(refused.str(), "varokin expand: --vary Disp is given twice\n");
  EXPECT_EQ(none.str(), "");
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace varokin
