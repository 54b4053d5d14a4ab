// The main menu, the opening questions with the file openings between them,
// and the question for the mainland matrix file.
#pragma once

#include "control/run_state.h"

namespace varokin {

// True for "s" (sampling a grid); false for "b" (writing the template).
bool MainMenu(RunState& state);
void OpeningQuestions(RunState& state);
// Whether to print the initial species distribution: an opening question,
// asked again by the dialogue when no study is made.
YesNo AskPrintInitial(Console& console);
// Asks for the matrix file name until the file opens (state.inputs.matrix).
void AskMatrixFile(RunState& state);

// A result file opened under its built name; a file that cannot be opened
// ends the program with a message naming it.
void OpenResultFile(RunState& state, ResultFile& file, const char* stem);

}  // namespace varokin
