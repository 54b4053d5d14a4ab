// The distribution input file of rank-order abundances (plain and
// assemblage kinds).
#pragma once

#include <string>

#include "base/run_settings.h"
#include "base/species_pool.h"
#include "io/console.h"
#include "io/text_file.h"

namespace varokin {

// True when a file name as typed names an assemblage file ("Ass" or "ass").
bool IsAssemblageName(const std::string& name);

// Reads the next distribution of the file into the rank-order table; sets
// Species and TotalIndividuals; every value read is echoed on the console. A
// distribution without values fails with a message that echoes the last line
// read; a file that ends before its values fails without a message.
void ReadDistribution(RunSettings& settings, SpeciesPool& pool, Console& console, InputFile& file);

}  // namespace varokin
