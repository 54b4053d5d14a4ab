// Parameter sets from a batch file: reading a line, decoding its 35 columns,
// the grid rescale for "rmd", the checks with their messages and the echo.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "io/batch_line_reader.h"
#include "session/run_state.h"

namespace varokin {

// Reads the next line of the batch file and makes it the current set:
// decoded, rescaled, validated, completed and echoed, the Succession file
// opened with the first set and the elapsed time shown. Throws
// InputLinesEnded at the end of the file and a Failure with the message of
// the check on any unreadable or out-of-range value.
void NextBatchSet(Console& console, InputFile& batch, const ProgramClock& clock, ResultFile& succession,
                  RunSettings& settings);

// The set of one batch line, as NextBatchSet makes it.
void ApplyBatchLine(Console& console, const ProgramClock& clock, ResultFile& succession, RunSettings& settings,
                    const BatchLine& line);

// What follows the decoding of a line, once the columns are in the settings:
// the set numbered, rescaled, validated, completed and echoed.
void CompleteBatchSet(Console& console, const ProgramClock& clock, ResultFile& succession, RunSettings& settings);

// The steps of ApplyBatchLine, each on its own. A token that does not
// decode fails with a message that echoes the line.
void DecodeBatchLine(RunSettings& settings, const BatchLine& line);
void RescaleGridForRmd(Console& console, RunSettings& settings);
// The checks of the columns, with their messages: up to the study column,
// then the speciation mode and the dispersal (the Succession file opens
// between the two).
void ValidateColumnsUpToStudy(RunSettings& settings);
void ValidateSpeciationAndDispersal(const RunSettings& settings);
void PrintSetEcho(Console& console, const RunSettings& settings);

}  // namespace varokin
