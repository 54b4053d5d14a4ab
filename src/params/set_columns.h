// Copies of the parts of the settings that travel separately in a scripted
// run: a set's columns, and the fields of the current assemblage line.
#pragma once

#include "base/run_parameters.h"

namespace varokin {

// The 35 batch columns and DispSD of from, written into to.
void CopySetColumns(const RunParameters& from, RunParameters& to);

// FileSpecies, Model, ConstK, ConstX and TruncF of from, written into to.
void CopyAssemblageFields(const RunParameters& from, RunParameters& to);

}  // namespace varokin
