// Fuzzes the reading of parameter files (tables in every dialect and batch
// files), the table writer and the sweep maker. Any text either gives sets
// or one line naming its problem; the sets a table gives pass the checks of
// a set, and written as a table they read back to the same sets.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "params/batch_columns.h"
#include "params/column_text.h"
#include "params/expand_command.h"
#include "params/parameter_sets.h"
#include "params/parameter_table_text.h"
#include "params/table_cells.h"

namespace {

using namespace varokin;

void RequireOneLine(const std::string& text) {
  if (text.empty() || text.find('\n') != std::string::npos || text.find('\r') != std::string::npos) std::abort();
}

// Every column, the label and DispSD of a set as text.
std::string SetText(ParameterSet set) {
  std::string text = set.label + "|" + (set.parameters.DispSD ? RealText(*set.parameters.DispSD) : "-");
  for (const BatchColumn& column : BatchColumns(set.parameters)) text += "|" + ColumnText(column);
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const ParameterSets sets = ReadParameterSets("p.csv", text);
  for (const std::string& warning : sets.warnings) RequireOneLine(warning);
  if (sets.error) {
    RequireOneLine(sets.error->Message());
    return 0;
  }
  if (sets.sets.empty()) std::abort();  // a file without a set is refused
  if (!IsParameterTable(text)) return 0;
  for (const ParameterSet& set : sets.sets) {
    if (CheckTableSet(set, std::vector<std::string>(kTableSlots))) std::abort();
  }
  const ParameterSets back = ReadParameterSets("back.csv", ParameterTableText(sets.sets));
  if (back.error || back.sets.size() != sets.sets.size()) std::abort();
  for (size_t k = 0; k < sets.sets.size(); ++k) {
    if (SetText(back.sets[k]) != SetText(sets.sets[k])) std::abort();
  }
  // Two values of Disp over the first sets: a sweep or one line saying why not.
  ParameterSets base = sets;
  if (base.sets.size() > 4) base.sets.resize(4);
  VariedColumn disp;
  if (ReadVariedColumn("Disp=0,1", disp)) std::abort();
  const ParameterSets sweep = ExpandSets("p.csv", base, false, {disp});
  if (sweep.error)
    RequireOneLine(sweep.error->Message());
  else if (sweep.sets.size() != 2 * base.sets.size())
    std::abort();
  return 0;
}
