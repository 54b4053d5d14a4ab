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

// A result file opened under its built name (in the result directory of
// state.files when one is given); a file that cannot be opened ends the
// program with a message naming it.
void OpenResultFile(RunState& state, ResultFile& file, const char* stem);

// The result files the opening questions open, each with its headings: the
// Distribution file; the Grid file (when the grid is printed); the Cells,
// Analysis and Sample files.
void OpenDistributionResultFile(RunState& state);
void OpenGridResultFile(RunState& state);
void OpenSetResultFiles(RunState& state);

// An assemblage file's first lines: its title, then the first assemblage
// line decoded into settings. A file without a title ends the program.
void ReadFirstAssemblageLine(RunSettings& settings, Console& console, InputFile& file, std::string& lineBuffer);

}  // namespace varokin
