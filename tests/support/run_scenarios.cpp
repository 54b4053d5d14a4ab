/*
 * Builds scenarios from the example batch and runs them through the command line. Inputs stay in
 * memory as name and text until RunScenario passes them to RunCommandWith, which writes them to a
 * fresh directory. ResultFiles then picks the results out of what that run left.
 */
#include "support/run_scenarios.h"

#include <fstream>
#include <sstream>

#include "run/journal/run_journal.h"

namespace varokin::testing {

std::string ExampleBatch() {
  std::ifstream file(std::string(VAROKIN_TEST_DATA) + "/../../examples/batch.txt", std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// rfind with position 0 tests for a prefix. "out/CellsA.txt" is kept as "CellsA.txt", while
// "out/tables/sets.csv" and files outside out/ are dropped.
std::map<std::string, std::string> ResultFiles(const CommandRun& run) {
  std::map<std::string, std::string> files;
  for (const auto& [path, contents] : run.files) {
    // The run's journal is not a result: it names the run's own options.
    if (path.rfind("out/", 0) == 0 && path.rfind("out/tables/", 0) != 0 && path != std::string("out/") + kJournalName)
      files[path.substr(4)] = contents;
  }
  return files;
}

// The example batch with line n (2 .. 4) changed by edit.
std::string ExampleWith(int n, const std::function<void(std::vector<std::string>&)>& edit) {
  std::istringstream text(ExampleBatch());
  std::string line, out;
  for (int k = 1; std::getline(text, line); ++k) {
    if (k == n) {
      // The line is split at white space and joined again with single spaces, so its original
      // spacing is lost. If n is past the last line, edit is not called.
      std::istringstream words(line);
      std::vector<std::string> columns;
      for (std::string word; words >> word;) columns.push_back(word);
      edit(columns);
      line.clear();
      for (const std::string& column : columns) line += column + " ";
    }
    out += line + "\n";
  }
  return out;
}

// A matrix of mainland capacities for grids of up to 20 cells a side.
std::string Matrix() {
  // The values run from 0 to 12 and differ between neighbours: x = 1, y = 1 gives 10 % 13 = 10,
  // and y = 2 gives 13 % 13 = 0.
  std::string text = "capacities\n";
  for (int x = 1; x <= 20; ++x) {
    for (int y = 1; y <= 20; ++y) text += std::to_string((x * 7 + y * 3) % 13) + (y < 20 ? " " : "\n");
  }
  return text;
}

std::vector<Scenario> Scenarios() {
  // Three blocks parted by "end", one for each set. The number that opens a block equals the count
  // of values after its "*": 5, 4 and 6.
  const std::string assemblages =
      "Assemblages\n5 a b c d lgn 0.25 1.5 0.1\n*\n30\n20\n10\n4\n1\nend\n"
      "4 a b c d geo 2500 15000 1000\n*\n12\n6\n3\n1\nend\n6 a b c d lgn 0.5 2.5 0.2\n*\n9\n7\n5\n3\n2\n1\n";
  return {
      {"generated species",
       {{"b.txt", ExampleBatch()}},
       "s\nExample\nno\nno\ng\nyes\nb.txt\n\n",
       {"--ending", "Example"}},
      {"an assemblage file, one distribution per set",
       {{"b.txt", ExampleBatch()}, {"Ass.txt", assemblages}},
       "s\nAssX\nno\nno\nm\nAss.txt\nyes\nb.txt\n\n",
       {"--ending", "AssX", "--source", "m", "--distribution", "Ass.txt"}},
      {"a distribution file with weights, read again by every set, the initial state and the grid",
       {{"b.txt", ExampleBatch()}, {"d.txt", "*\n30 2.0\n20 1.5\n10 4\n4 1\n1 3\n"}},
       "s\nD\nyes\nyes\no\nd.txt\nyes\nyes\nb.txt\n\n",
       {"--ending", "D", "--initial", "--grid-file", "--source", "o", "--distribution", "d.txt", "--body-weights"}},
      {"the mainland study in set 2",
       {{"b.txt", ExampleWith(3, [](auto& columns) { columns[33] = "main"; })}, {"m.txt", Matrix()}},
       "s\nM\nno\nno\ng\nyes\nb.txt\nm.txt\n\n",
       {"--ending", "M", "--matrix", "m.txt"}},
  };
}

CommandRun RunScenario(const Scenario& scenario, std::vector<std::string> more) {
  std::vector<std::string> arguments{"run", "b.txt", "--out", "out"};
  arguments.insert(arguments.end(), scenario.options.begin(), scenario.options.end());
  arguments.insert(arguments.end(), more.begin(), more.end());
  return RunCommandWith(arguments, scenario.inputs);
}

}  // namespace varokin::testing
