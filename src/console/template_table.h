// The template's five example sets as a parameter table that runs as it is:
// the values of the template batch file's rows, with the succession study
// named "succ" where the template writes "yes" (which no reader takes), and
// a label for each set that says what it shows.
#pragma once

#include <string>
#include <vector>

#include "params/parameter_sets.h"

namespace varokin {

// The five sets, numbered from 1, with their labels.
std::vector<ParameterSet> TemplateTableSets();

// The sets as a parameter table (CSV).
std::string TemplateTableText();

}  // namespace varokin
