// Scripted runs of the example batch in the situations that read input
// files differently (generated species, an assemblage file, a distribution
// file with weights, the mainland study), each as the console program's
// answers and as the options of `run`.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "support/program_run.h"

namespace varokin::testing {

// examples/batch.txt.
std::string ExampleBatch();

// The example batch with line n (2 .. 4) changed by edit.
std::string ExampleWith(int n, const std::function<void(std::vector<std::string>&)>& edit);

// A matrix of mainland capacities for grids of up to 20 cells a side.
std::string Matrix();

// The result files of a run (files in out/, not in its tables folder), by
// their names there.
std::map<std::string, std::string> ResultFiles(const CommandRun& run);

struct Scenario {
  std::string what;
  std::map<std::string, std::string> inputs;  // b.txt is the batch file
  std::string answers;                        // of the console program
  std::vector<std::string> options;           // of run b.txt
};

std::vector<Scenario> Scenarios();

// run b.txt --out out, the scenario's options, then more.
CommandRun RunScenario(const Scenario& scenario, std::vector<std::string> more);

}  // namespace varokin::testing
