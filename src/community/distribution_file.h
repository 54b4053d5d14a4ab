// The distribution input file of rank-order abundances (plain and
// assemblage kinds) and the decoding of its assemblage lines.
#pragma once

#include "control/run_state.h"

namespace varokin {

// True when a file name as typed names an assemblage file ("Ass" or "ass").
bool IsAssemblageName(const std::string& name);

// Reads the next assemblage line of the distribution input file and decodes
// it into FileSpecies, Model, ConstK, ConstX and TruncF; ends the program on
// an unreadable token or when the file has no further line.
void ReadNextAssemblageLine(RunState& state);

// Reads the next distribution into the rank-order table; sets Species and
// TotalIndividuals.
void ReadDistribution(RunState& state);

}  // namespace varokin
