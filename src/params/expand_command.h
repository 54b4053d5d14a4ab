// `varokin expand PARAMS --vary COLUMN=VALUES ...`: a sweep table made from
// a parameter file, every row of it for every combination of the varied
// values, each labelled with the values it was given.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "params/parameter_sets.h"

namespace varokin {

// One --vary: the column and its values as cell texts ("0.5", "1").
struct VariedColumn {
  std::string name;
  int slot = 0;
  std::vector<std::string> values;
};

// Reads "COLUMN=V1,V2,..." or "COLUMN=FROM:TO:lin|log:COUNT" into column;
// the problem in one line when the text is neither, the column does not
// exist or a value cannot be read into it (in the table reader's words).
std::optional<std::string> ReadVariedColumn(const std::string& text, VariedColumn& column);

// The sets of the sweep: for every base set in turn, one set for every
// combination of the values (the first column varying slowest), numbered
// from 1; or the problem of the first set that fails a check, naming the
// base row ("p.csv row 2 with SampA=30: column SampA: '30' is not within 1
// to Areal (16)").
ParameterSets ExpandSets(const std::string& file, const ParameterSets& base, bool batchFile,
                         const std::vector<VariedColumn>& columns);

// Prints the sweep table of the file and the --vary texts on out: 0; or 2
// with the problem in one line on err.
int ExpandCommand(const std::string& file, const std::vector<std::string>& vary, std::ostream& out, std::ostream& err);

}  // namespace varokin
