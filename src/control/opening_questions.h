// The main menu, the opening questions with the file openings between them,
// and the question for the mainland matrix file.
#pragma once

#include <string>

#include "control/run_state.h"

namespace varokin {

// True for "s" (sampling a grid); false for "b" (writing the template).
bool MainMenu(Console& console);
// The ending of the file names, the printing questions, the source of the
// species and the batch file, with the result files opened between them
// (the Succession file opens with the first set).
void OpeningQuestions(Console& console, RunSettings& settings, ResultFiles& files, InputFiles& inputs);
// Whether to print the initial species distribution: an opening question,
// asked again by the dialogue when no study is made.
YesNo AskPrintInitial(Console& console);
// Asks for the matrix file name until the file opens as matrix.
void AskMatrixFile(Console& console, InputFile& matrix);

// A result file opened under the name built from its stem and the ending; a
// file that cannot be opened ends the program with a message naming it.
void OpenResultFile(Console& console, const std::string& ending, ResultFile& file, const char* stem);

// The result files the opening questions open, each with its headings: the
// Distribution file; the Grid file (when the grid is printed); the Cells,
// Analysis and Sample files.
void OpenDistributionResultFile(Console& console, const RunSettings& settings, ResultFiles& files);
void OpenGridResultFile(Console& console, const RunSettings& settings, ResultFiles& files);
void OpenSetResultFiles(Console& console, const RunSettings& settings, ResultFiles& files);

// An assemblage file's first lines: its title, then the first assemblage
// line decoded into settings. A file without a title ends the program.
void ReadFirstAssemblageLine(RunSettings& settings, Console& console, InputFile& file);

}  // namespace varokin
