// Parameter sets from a batch file: reading a line, decoding its 35 columns,
// the grid rescale for "rmd", the checks with their messages and the echo.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "control/run_state.h"

namespace varokin {

// Reads the next batch line and makes it the current set: decoded,
// rescaled, validated, completed and echoed. Ends the program at the end of
// the file and on any unreadable or out-of-range value.
void NextBatchSet(RunState& state);

// The set of one line's tokens: decoded, rescaled, validated, completed and
// echoed.
void ApplyBatchLine(RunState& state, const std::vector<std::string>& tokens);

// The steps of ApplyBatchLine, each on its own.
void DecodeBatchLine(RunState& state, const std::vector<std::string>& tokens);
void RescaleGridForRmd(RunState& state);
// The side of an "rmd" grid: 2^p + 1, p the nearest integer to log2(areal).
int32_t RmdGridSide(int32_t areal);
// The checks of the columns, with their messages: up to the study column,
// then the speciation mode and the dispersal (the Succession file opens
// between the two).
void ValidateColumnsUpToStudy(RunState& state);
void ValidateSpeciationAndDispersal(RunState& state);
void PrintSetEcho(RunState& state);

}  // namespace varokin
