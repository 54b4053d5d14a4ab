// The dynamics engines on the benchmark sets, fixed seeds: whole program
// runs in-process in a temporary directory, one per iteration. The counter
// "individuals" is the number of individuals the dynamics handled (the six
// totals of the final report), so its rate compares the engines directly;
// the rate includes construction and statistics, which makes it a lower
// bound of the dynamics' own rate.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "control/driver.h"

namespace {

namespace fs = std::filesystem;

const char* const kLabels[] = {"Number of births:",       "Number of deaths:",
                               "Number of emigrations:",  "Number of births after emigrations:",
                               "Number of immigrations:", "Number of deaths after immigrations:"};

// The sum of the final report's six totals in a console text.
int64_t IndividualsHandled(const std::string& console) {
  int64_t sum = 0;
  for (const char* label : kLabels) {
    const size_t at = console.find(label);
    if (at != std::string::npos) sum += std::stoll(console.substr(at + 37, 9));
  }
  return sum;
}

// Runs the batch file bench/<set>.txt with the given engine; returns the
// console output.
std::string RunSet(const std::string& set, varokin::EngineKind engine) {
  const fs::path batch = fs::path(__FILE__).parent_path() / (set + ".txt");
  std::string pattern = (fs::temp_directory_path() / "varokin-bench-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) return {};
  const fs::path directory = pattern;
  const fs::path previous = fs::current_path();
  fs::copy_file(batch, directory / "b.txt");
  fs::current_path(directory);
  std::istringstream in("s\nB\nno\nno\ng\nyes\nb.txt\n\n");
  std::ostringstream out;
  varokin::RunProgram(
      in, out, 1, [] { return 0; }, engine);
  fs::current_path(previous);
  fs::remove_all(directory);
  return out.str();
}

void Dynamics(benchmark::State& state, const std::string& set, varokin::EngineKind engine) {
  int64_t individuals = 0;
  for (auto _ : state) individuals += IndividualsHandled(RunSet(set, engine));
  state.counters["individuals"] = benchmark::Counter(static_cast<double>(individuals), benchmark::Counter::kIsRate);
}

}  // namespace

using varokin::EngineKind;

BENCHMARK_CAPTURE(Dynamics, species_rich_fast, std::string("species_rich"), EngineKind::fast)
    ->Unit(benchmark::kSecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(Dynamics, species_rich_reference, std::string("species_rich"), EngineKind::reference)
    ->Unit(benchmark::kSecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(Dynamics, large_grid_fast, std::string("large_grid"), EngineKind::fast)
    ->Unit(benchmark::kSecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(Dynamics, large_grid_reference, std::string("large_grid"), EngineKind::reference)
    ->Unit(benchmark::kSecond)
    ->Iterations(1);
