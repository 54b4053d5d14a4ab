// The parameter dialogue: the console questions that fill a parameter set
// when no batch file is used.
#pragma once

#include "base/run_settings.h"
#include "io/console.h"
#include "io/text_file.h"

namespace varokin {

// Fills settings from the console answers; the Succession file opens
// (under the name built from Ending) when the set's study or its printing
// of the initial distribution writes to it.
void ParameterDialogue(Console& console, RunSettings& settings, ResultFile& succession);

}  // namespace varokin
