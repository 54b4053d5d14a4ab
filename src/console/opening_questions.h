// The main menu, the opening questions with the file openings between them,
// and the question for the mainland matrix file.
#pragma once

#include <string>

#include "session/run_state.h"

namespace varokin {

// True for "s" (sampling a grid); false for "b" (writing the template).
bool MainMenu(Console& console);
// The ending of the file names, the printing questions, the source of the
// species and the batch file, with the result files opened between them
// (the Succession file opens with the first set).
void OpeningQuestions(Console& console, RunParameters& s, ResultFiles& files, InputFiles& inputs);
// Whether to print the initial species distribution: an opening question,
// asked again by the dialogue when no study is made.
YesNo AskPrintInitial(Console& console);
// Asks for the matrix file name until the file opens as matrix.
void AskMatrixFile(Console& console, InputFile& matrix);

}  // namespace varokin
