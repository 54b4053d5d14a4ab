// The distribution input file of rank-order abundances (plain and
// assemblage kinds).
#pragma once

#include <string>

#include "base/run_parameters.h"
#include "base/species_pool.h"
#include "io/console.h"
#include "io/text_file.h"

namespace varokin {

// True when a file name as typed names an assemblage file ("Ass" or "ass").
bool IsAssemblageName(const std::string& name);

// Reads the next distribution of the file into the rank-order table (with
// the weights when the opening answers say the file holds them) and sets
// TotalIndividuals; returns the number of species read, the Species of the
// set. Every value read is echoed on the console. A distribution without
// values fails with a message that echoes the last line read; a file that
// ends before its values fails without a message.
int32_t ReadDistribution(const RunParameters& parameters, SpeciesPool& pool, Console& console, InputFile& file);

}  // namespace varokin
