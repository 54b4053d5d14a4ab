// The result files of a set, opened under the names built from their stems
// and the ending, each with its headings: the console program opens them
// between its opening questions, a scripted run all at once.
#pragma once

#include <string>

#include "base/run_parameters.h"
#include "io/failure.h"
#include "results/result_files.h"

namespace varokin {

// A result file that cannot be opened: the message names it ("Error while
// opening file CellsA.txt"); the system's reason is kept as its number.
class ResultFileNotOpened : public Failure {
 public:
  ResultFileNotOpened(const std::string& fileName, int errorNumber)
      : Failure("Error while opening file " + fileName), name(fileName), error(errorNumber) {}
  std::string name;  // as built from the stem and the ending
  int error;         // errno of the failed opening (0: not known)
};

// A result file opened under the name built from its stem and the ending;
// throws ResultFileNotOpened when it cannot be opened.
void OpenResultFile(const std::string& ending, ResultFile& file, const char* stem);

// The result files the opening questions open, each with its headings: the
// Distribution file; the Grid file (when the grid is printed); the Cells,
// Analysis and Sample files.
void OpenDistributionResultFile(const RunParameters& s, ResultFiles& files);
void OpenGridResultFile(const RunParameters& s, ResultFiles& files);
void OpenSetResultFiles(const RunParameters& s, ResultFiles& files);

}  // namespace varokin
