// varokin: builds a virtual metacommunity, lets it evolve under neutral
// dynamics, samples it and writes the statistics to result files.
#include <cstdlib>
#include <iostream>
#include <string>

#include "base/engine_kind.h"
#include "base/random_stream.h"
#include "control/driver.h"
#include "control/end_sequence.h"

namespace {

void PrintHelp() {
  std::cout << "Usage: varokin [--seed N] [--engine fast|reference] [--help] [--version]\n"
               "Runs the metacommunity simulator on the console: answer the questions,\n"
               "or run a batch file of parameter sets. Result files go to the current\n"
               "working directory.\n"
               "  --seed N   start the random stream at N (0 to 4294967295), so that two\n"
               "             runs give byte-identical result files\n"
               "  --engine E the engine of the dynamics: fast (the default) or reference,\n"
               "             the literal one the fast engine is checked against; both give\n"
               "             the same result files\n"
               "  --help     show this text\n"
               "  --version  show the version\n";
}

bool ParseSeed(const std::string& text, int32_t& seed) {
  if (text.empty() || text.size() > 10) return false;
  uint64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + static_cast<uint64_t>(c - '0');
  }
  if (value > 4294967295ULL) return false;
  seed = static_cast<int32_t>(static_cast<uint32_t>(value));
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  bool seeded = false;
  int32_t seed = 0;
  varokin::EngineKind engine = varokin::EngineKind::fast;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--help") {
      PrintHelp();
      return 0;
    }
    if (argument == "--version") {
      std::cout << "varokin " << VAROKIN_VERSION << "\n";
      return 0;
    }
    if (argument == "--seed" && i + 1 < argc && ParseSeed(argv[i + 1], seed)) {
      seeded = true;
      ++i;
      continue;
    }
    if (argument == "--engine" && i + 1 < argc && varokin::EngineNamed(argv[i + 1])) {
      engine = *varokin::EngineNamed(argv[i + 1]);
      ++i;
      continue;
    }
    std::cerr << "varokin: unknown or incomplete option '" << argument << "' (see --help)\n";
    return 2;
  }
  if (!seeded) seed = varokin::SeedFromClock();
  std::cerr << "varokin: random seed " << static_cast<uint32_t>(seed) << "\n";
  std::ios::sync_with_stdio(false);
  return varokin::RunProgram(std::cin, std::cout, seed, varokin::WallClockSecondsOfDay, engine);
}
