// The assemblage lines of a distribution input file: species number, model
// type and the three parameters of the distribution that follows.
#pragma once

#include <string>

#include "base/run_settings.h"
#include "io/console.h"
#include "io/text_file.h"

namespace varokin {

// Reads the next assemblage line of the distribution input file and decodes
// it into FileSpecies, Model, ConstK, ConstX and TruncF; ends the program on
// an unreadable token (echoing the line) or when the file has no further
// line.
void ReadNextAssemblageLine(RunSettings& p, Console& console, InputFile& file);

// After a set has read its distribution: with an Ending that begins with
// "Ass" or "ass" the next assemblage line is read, so the next set takes the
// distribution after it; otherwise the file is rewound, so the next set
// reads the same distribution again.
void MoveToNextDistribution(RunSettings& settings, Console& console, InputFile& file);

}  // namespace varokin
