// Parameter sets from a batch file: reading a line, decoding its 35 columns,
// the grid rescale for "rmd", the checks with their messages and the echo.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "io/batch_line_reader.h"
#include "session/run_state.h"

namespace varokin {

// Reads the next line of the batch file into the parameters and returns the
// settings of set number setNumber: decoded, rescaled, validated, derived and
// echoed, the Succession file opened with the first set and the elapsed time
// shown. Throws InputLinesEnded at the end of the file and a Failure with the
// message of the check on any unreadable or out-of-range value.
RunSettings NextBatchSet(Console& console, InputFile& batch, const ProgramClock& clock, ResultFile& succession,
                         RunParameters& parameters, int32_t setNumber);

// The set of one batch line, as NextBatchSet makes it.
RunSettings ApplyBatchLine(Console& console, const ProgramClock& clock, ResultFile& succession, RunParameters& p,
                           const BatchLine& line, int32_t setNumber);

// What follows the decoding of a line, once the columns are in the
// parameters: rescaled, validated, derived into the settings of set number
// setNumber and echoed.
RunSettings CompleteBatchSet(Console& console, const ProgramClock& clock, ResultFile& succession, RunParameters& p,
                             int32_t setNumber);

// The steps of ApplyBatchLine, each on its own. A token that does not
// decode fails with a message that echoes the line.
void DecodeBatchLine(RunParameters& parameters, const BatchLine& line);
void RescaleGridForRmd(Console& console, RunParameters& p);
// The checks of the columns, with their messages: up to the study column,
// then the speciation mode and the dispersal (the Succession file opens
// between the two).
void ValidateColumnsUpToStudy(const RunParameters& p);
void ValidateSpeciationAndDispersal(const RunParameters& p);
// The echo of a set's settings, with its sample sizes as entered: the cap for
// the design follows the echo.
void PrintSetEcho(Console& console, const RunSettings& p, const RunParameters& entered);

}  // namespace varokin
