// The template's sets as a parameter table: the template rows' values (with
// "succ" for the "yes" no reader takes), valid as a table, and each label
// made of phrases that hold for its row.
#include "console/template_table.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "console/template_lines.h"
#include "io/batch_line_reader.h"
#include "io/text_field.h"
#include "params/batch_columns.h"
#include "params/column_text.h"

namespace varokin {
namespace {

// The table text is parsed back with ReadParameterSets and compared column by column with the
// template's own rows, so the test covers what a reader gets from the table and not its exact
// layout.
TEST(TemplateTable, TheTemplateRowsAsAValidTable) {
  const std::string text = TemplateTableText();
  const ParameterSets read = ReadParameterSets("Varokin.csv", text);
  ASSERT_FALSE(read.error) << read.error->Message();
  // The loop indexes sets 0 to 4 and the lines after it index sets 0 and 3, so a wrong number of
  // sets has to end the test here.
  ASSERT_EQ(read.sets.size(), 5u);
  const std::vector<std::string_view>& lines = TemplateLines();
  for (size_t k = 0; k < 5; ++k) {
    // Every column holds the template's value as the batch reading gives it,
    // but the study of rows 1 and 4.
    std::vector<std::string> tokens = ScanTokens(lines[2 * k + 1]).tokens;
    // The columns are built over a RunParameters object, so each set is copied out of the const
    // result first; the copy must live as long as its columns are used.
    RunParameters settings = read.sets[k].parameters;
    const std::vector<BatchColumn> columns = BatchColumns(settings);
    for (size_t c = 0; c < kBatchColumns; ++c) {
      const std::string token(TrimmedRight(tokens[c]));
      std::string expected = token;
      // Text columns are compared with the trimmed token itself. Other columns go through
      // DecodeBatchToken and back through ColumnText, so both sides are written by the same
      // formatter and a different spelling of the same value in the template is no mismatch.
      if (columns[c].kind() != BatchColumn::Text) {
        RunParameters scratch;
        const std::vector<BatchColumn> reading = BatchColumns(scratch);
        ASSERT_TRUE(DecodeBatchToken(reading[c], tokens[c]));
        expected = ColumnText(reading[c]);
      }
      // The one value that may differ from the template: a "yes" under Succ must appear in the
      // table as "succ", while other Succ tokens are compared unchanged.
      if (columns[c].name == "Succ" && token == "yes") expected = "succ";
      EXPECT_EQ(ColumnText(columns[c]), expected) << "row " << k + 1 << " column " << columns[c].name;
    }
    EXPECT_FALSE(settings.DispSD);
  }
  // Rows 1 and 4 are indexes 0 and 3. Checking the parsed value as well shows that "succ" was read
  // as the study and not merely written back as text.
  EXPECT_EQ(read.sets[0].parameters.Succ, StudyMode::succ);
  EXPECT_EQ(read.sets[3].parameters.Succ, StudyMode::succ);
}

// Each phrase a label may use and what it says about the row.
const std::map<std::string, std::function<bool(const RunParameters&)>>& Phrases() {
  // The map is built on the first call and then shared by reference. The keys are matched whole
  // against the pieces of a label, so a key must not contain the separator ", ".
  static const std::map<std::string, std::function<bool(const RunParameters&)>> phrases = {
      {"seq nested squares", [](const RunParameters& p) { return p.Method == SampleDesign::seq; }},
      {"dep random cells", [](const RunParameters& p) { return p.Method == SampleDesign::dep; }},
      {"ind squares on the diagonal", [](const RunParameters& p) { return p.Method == SampleDesign::ind; }},
      {"oct doubling rectangles", [](const RunParameters& p) { return p.Method == SampleDesign::oct; }},
      {"all cells", [](const RunParameters& p) { return p.Method == SampleDesign::all; }},
      {"one species", [](const RunParameters& p) { return p.Species == 1; }},
      {"power densities", [](const RunParameters& p) { return p.DWD == DensityWeightShape::power; }},
      {"linear densities", [](const RunParameters& p) { return p.DWD == DensityWeightShape::linear; }},
      {"random densities", [](const RunParameters& p) { return p.DWD == DensityWeightShape::rnd; }},
      {"normal densities", [](const RunParameters& p) { return p.DWD == DensityWeightShape::normal; }},
      {"lognormal densities", [](const RunParameters& p) { return p.DWD == DensityWeightShape::logn; }},
      {"rmd habitat", [](const RunParameters& p) { return p.AreaHet > 0.0f && p.FracM == FractalMethod::rmd; }},
      {"super habitat", [](const RunParameters& p) { return p.AreaHet > 0.0f && p.FracM == FractalMethod::super; }},
      {"no migration", [](const RunParameters& p) { return p.Disp == 0.0f; }},
      {"Gaussian dispersal", [](const RunParameters& p) { return p.Disp > 0.0f && p.Disp < 1.0f; }},
      {"unlimited dispersal", [](const RunParameters& p) { return p.Disp == 1.0f; }},
      {"extinct species refilled", [](const RunParameters& p) { return p.SpecRate >= 1.0f; }},
      {"succession study", [](const RunParameters& p) { return p.Succ == StudyMode::succ; }},
  };
  return phrases;
}

// A label passes only if each of its phrases is a key of Phrases() and its condition holds for the
// set's parameters. A new wording in a label therefore needs an entry there.
TEST(TemplateTable, EveryLabelSaysWhatItsRowShows) {
  for (const ParameterSet& set : TemplateTableSets()) {
    std::string label = set.label;
    size_t phrases = 0;
    for (size_t start = 0; start < label.size();) {
      // The last phrase has no separator after it, so find gives npos and the minimum turns that
      // into the label's end. For "all cells, one species" (22 characters) the ends are 9 and 22,
      // and start goes 0, 11, 24, which stops the loop.
      const size_t end = std::min(label.find(", ", start), label.size());
      const std::string phrase = label.substr(start, end - start);
      // An unknown phrase ends the test here, before at() would throw for the missing key. An
      // empty phrase from a doubled separator fails the same way.
      ASSERT_TRUE(Phrases().count(phrase)) << "set " << set.number << ": '" << phrase << "'";
      EXPECT_TRUE(Phrases().at(phrase)(set.parameters)) << "set " << set.number << ": '" << phrase << "'";
      ++phrases;
      start = end + 2;
    }
    // An empty label never enters the loop, so this minimum is what rejects it.
    EXPECT_GE(phrases, 4u) << set.label;
  }
}

}  // namespace
}  // namespace varokin
