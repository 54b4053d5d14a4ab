// The dynamics engines on the benchmark sets, fixed seeds: whole program
// runs in-process in a temporary directory, one per iteration. The counter
// "individuals" is the number of individuals the dynamics handled, as the
// console's progress lines count them (every event of every cycle; the sets
// report after every cycle, so the last line holds the run's total), and
// its rate compares the engines directly; the rate includes construction
// and statistics, which makes it a lower bound of the dynamics' own rate.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "console/driver.h"

namespace {

namespace fs = std::filesystem;

// The individuals handled in the console's last progress line.
int64_t IndividualsHandled(const std::string& console) {
  const size_t at = console.rfind("Individuals handled:");
  if (at == std::string::npos) return 0;
  return std::stoll(console.substr(at + 20, console.find('\n', at) - at - 20));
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
BENCHMARK_CAPTURE(Dynamics, template_row2_fast, std::string("template_row2"), EngineKind::fast)
    ->Unit(benchmark::kSecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(Dynamics, template_row2_reference, std::string("template_row2"), EngineKind::reference)
    ->Unit(benchmark::kSecond)
    ->Iterations(1);
