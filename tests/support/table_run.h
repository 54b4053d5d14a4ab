// Runs the sets of a fixed-width batch file as the console program's batch
// run does (same opening answers, one random stream), in a fresh temporary
// working directory, with the tables recorded beside the result files.
#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace varokin::testing {

struct TableRun {
  std::string console;                        // everything written to standard output
  std::map<std::string, std::string> files;   // the result files, by name ("SampleX.txt")
  std::map<std::string, std::string> tables;  // the tables folder, by name ("sets.csv", "datapackage.json")
};

// answers: the console answers up to and including the batch file's name
// (the menu choice "s", the ending, initial, grid, source, "yes", name);
// the batch file is written as "batch.txt".
TableRun RunBatchWithTables(const std::string& answers, const std::string& batch, int32_t seed);

}  // namespace varokin::testing
