// Values of a set as text that reads back to the same value: the shortest
// form of a real, an integer's digits, a keyword without the blanks that pad
// it on the right.
#include "params/column_text.h"

#include <gtest/gtest.h>

#include <map>

#include "io/text_field.h"

namespace varokin {
namespace {

TEST(ColumnText, ShortestFormsThatReadBack) {
  const struct {
    float value;
    const char* text;
  } reals[] = {{0.01f, "0.01"}, {1.0e-7f, "1e-07"}, {100.0f, "100"},
               {-0.5f, "-0.5"}, {0.0f, "0"},        {16777216.0f, "16777216"}};
  for (const auto& r : reals) EXPECT_EQ(RealText(r.value), r.text);

  RunParameters settings;
  settings.Areal = -12;
  settings.SpecRate = 0.0001f;
  settings.DWD = "   none";
  settings.Succ = Padded("no", kText4);
  std::map<std::string_view, std::string> texts;
  for (const BatchColumn& column : BatchColumns(settings)) texts[column.name] = ColumnText(column);
  EXPECT_EQ(texts.at("Areal"), "-12");
  EXPECT_EQ(texts.at("SpecRate"), "1e-04");  // the shorter of the two forms
  EXPECT_EQ(texts.at("DWD"), "   none");     // leading blanks belong to the text
  EXPECT_EQ(texts.at("Succ"), "no");
  EXPECT_EQ(texts.at("Method"), "");  // never set
}

}  // namespace
}  // namespace varokin
