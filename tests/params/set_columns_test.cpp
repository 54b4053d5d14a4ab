// Copying a set's columns and the assemblage line's fields from one record
// into another: every such field, and nothing else.
#include "params/set_columns.h"

#include <gtest/gtest.h>

#include "params/parameter_columns.h"
#include "support/distinct_settings.h"

namespace varokin {
namespace {

bool AssemblageField(std::string_view name) {
  return name == "FileSpecies" || name == "Model" || name == "ConstK" || name == "ConstX" || name == "TruncF";
}

TEST(SetColumns, EveryColumnAndNothingElse) {
  const RunSettings from = testing::DistinctSettings();
  RunSettings to;
  to.Ending = "kept";
  to.ModelNo = 4;
  CopySetColumns(from, to);
  const RunSettings untouched;
  for (const ParameterColumn& column : ParameterColumns()) {
    EXPECT_EQ(column.value(to), column.value(AssemblageField(column.name) ? untouched : from)) << column.name;
  }
  EXPECT_EQ(to.Ending, "kept");
  EXPECT_EQ(to.ModelNo, 4);

  CopyAssemblageFields(from, to);
  for (const ParameterColumn& column : ParameterColumns())
    EXPECT_EQ(column.value(to), column.value(from)) << column.name;
  EXPECT_EQ(to.Ending, "kept");
}

}  // namespace
}  // namespace varokin
