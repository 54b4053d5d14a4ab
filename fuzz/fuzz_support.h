// Shared set-up of the fuzz targets: a private working directory for the
// files a run writes, and a whole program run on scripted input.
#pragma once

#include <map>
#include <string>

namespace varokin::fuzz {

// Moves into a fresh temporary directory once per process (so corpus and
// artifact paths given to a target must be absolute).
void EnterScratchDirectory();

// Writes the input files, runs the whole program on the answers, removes
// every file the run left in the directory.
void RunWholeProgram(const std::string& answers, const std::map<std::string, std::string>& inputFiles);

}  // namespace varokin::fuzz
