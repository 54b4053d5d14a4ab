// The assemblage lines of a distribution input file: species number, model
// type and the three parameters of the distribution that follows.
#pragma once

#include <string>

#include "base/run_parameters.h"
#include "io/text_file.h"

namespace varokin {

// Reads the next assemblage line of the distribution input file and decodes
// it into FileSpecies, Model, ConstK, ConstX and TruncF. An unreadable token
// fails with its message and the line; a file without a further line throws
// InputLinesEnded.
void ReadNextAssemblageLine(RunParameters& p, InputFile& file);

// An assemblage file's first lines: its title, then the first assemblage
// line decoded into parameters. A file without a title fails without a message.
void ReadFirstAssemblageLine(RunParameters& parameters, InputFile& file);

// After a set has read its distribution: with an Ending that begins with
// "Ass" or "ass" the next assemblage line is read, so the next set takes the
// distribution after it; otherwise the file is rewound, so the next set
// reads the same distribution again.
void MoveToNextDistribution(RunParameters& parameters, InputFile& file);

}  // namespace varokin
