// The assemblage lines of a distribution input file: species number, model
// type and the three parameters of the distribution that follows.
#pragma once

#include <string>

#include "base/run_settings.h"
#include "io/console.h"
#include "io/text_file.h"

namespace varokin {

// Reads the next assemblage line of the distribution input file into
// lineBuffer and decodes it into FileSpecies, Model, ConstK, ConstX and
// TruncF; ends the program on an unreadable token or when the file has no
// further line.
void ReadNextAssemblageLine(RunSettings& settings, Console& console, InputFile& file, std::string& lineBuffer);

}  // namespace varokin
