// The parameter dialogue: the console questions that fill a parameter set
// when no batch file is used.
#pragma once

#include "base/run_settings.h"
#include "io/console.h"
#include "io/text_file.h"

namespace varokin {

// Fills the parameters from the console answers, with the dialogue's own
// rescale of an "rmd" grid; the Succession file opens (under the name built
// from Ending) when the set's study or its printing of the initial
// distribution writes to it. The derived values follow once it is done.
void ParameterDialogue(Console& console, RunParameters& p, ResultFile& succession);

// The settings of set number setNumber as the dialogue makes them: its
// answers, then the derived values, with MaxIndividuals never raised to 1
// (with a side of at least 2 it is always above 0).
RunSettings DialogueSet(Console& console, RunParameters& parameters, ResultFile& succession, int32_t setNumber);

}  // namespace varokin
