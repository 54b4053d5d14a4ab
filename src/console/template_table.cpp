#include "console/template_table.h"

#include <stdexcept>

#include "console/template_lines.h"
#include "io/batch_line_reader.h"
#include "io/text_field.h"
#include "params/parameter_table_text.h"

namespace varokin {

namespace {

constexpr size_t kSuccColumn = 33;  // from 0

// What each example row shows, in the words of its values: the sampling
// design, the density-weight distribution, the habitat, the dispersal and
// the study.
const char* const kLabels[] = {
    "dep random cells, power densities, rmd habitat, no migration, succession study",
    "ind squares on the diagonal, one species, linear densities, rmd habitat, unlimited dispersal",
    "all cells, random densities, super habitat, extinct species refilled, Gaussian dispersal",
    "oct doubling rectangles, normal densities, super habitat, Gaussian dispersal, succession study",
    "seq nested squares, lognormal densities, rmd habitat, unlimited dispersal",
};

}  // namespace

std::vector<ParameterSet> TemplateTableSets() {
  const std::vector<std::string_view>& lines = TemplateLines();
  std::vector<ParameterSet> sets;
  // The example rows are every second line after the header.
  for (size_t k = 1; k < lines.size(); k += 2) {
    std::vector<std::string> tokens = ScanTokens(lines[k]).tokens;
    std::string row;
    for (size_t t = 0; t < tokens.size(); ++t) {
      std::string token(TrimmedRight(tokens[t]));
      if (t == kSuccColumn && token == "yes") token = "succ";
      row += (row.empty() ? "" : " ") + token;
    }
    const ParameterSets read = ReadBatchParameters("Varokin.txt", std::string(lines[0]) + "\n" + row + "\n");
    if (read.error || read.sets.size() != 1) throw std::logic_error("a template row does not read as one set");
    ParameterSet set = read.sets.front();
    set.number = static_cast<int32_t>(sets.size() + 1);
    set.label = kLabels[sets.size()];
    sets.push_back(std::move(set));
  }
  return sets;
}

std::string TemplateTableText() { return ParameterTableText(TemplateTableSets()); }

}  // namespace varokin
