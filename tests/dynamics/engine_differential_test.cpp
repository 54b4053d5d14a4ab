// The fast engine against the reference engine: whole program runs of many
// small random parameter sets (every study mode, both speciation modes,
// speciation rates 0, between 0 and 1 and 1 or more, no, some and no
// dispersal limitation, zero-sum and fluctuating cell sizes, the species
// limit) give the same console output and byte-identical result files under
// the same seed.
//
// Every tenth run has cells of 64 to 400 species, which the fast engine keeps
// from tally to tally. VAROKIN_SOAK_RUNS=n runs n random runs instead of the
// few that CI runs, VAROKIN_SOAK_SEED=k starts their generator at k, and
// VAROKIN_SOAK_LARGE=1 makes every hundredth run one of more than 1000
// species in each cell and every hundredth another one on a grid of more
// than 500 x 500 cells (scripts/soak.sh).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "run/journal/run_journal.h"
#include "support/program_run.h"

namespace varokin {
namespace {

using testing::ProgramRun;
using testing::RunProgramWith;

class SetGenerator {
 public:
  explicit SetGenerator(uint32_t seed) : random_(seed) {}

  int Int(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  double Real(double low, double high) { return std::uniform_real_distribution<double>(low, high)(random_); }
  template <size_t n>
  const char* OneOf(const char* const (&words)[n]) {
    return words[static_cast<size_t>(Int(0, static_cast<int>(n) - 1))];
  }
  std::string Fixed(double value, int decimals) {
    std::ostringstream text;
    text.setf(std::ios::fixed);
    text.precision(decimals);
    text << value;
    return text.str();
  }
  // 0, 1 or a value between them, each about as often.
  std::string Fraction(int decimals) {
    switch (Int(0, 2)) {
      case 0:
        return "0.0";
      case 1:
        return "1.0";
      default:
        return Fixed(Real(0.01, 0.99), decimals);
    }
  }

  // One batch line of 35 columns: a grid of 1 to 6 cells a side, up to 25
  // species, a few individuals per cell, every dynamics setting varied.
  std::string Line(const char* succ) {
    const int areal = Int(1, 6);
    const int maxSa = Int(1, std::min(areal * areal, 8));
    const int minSa = Int(1, maxSa);
    const char* const methods[] = {"lin", "dep", "all", "seq", "ind", "oct"};
    const char* const dwd[] = {"power", "logn", "normal", "linear", "rnd"};
    const char* const swd[] = {"normal", "logn"};
    const char* const fracM[] = {"rmd", "super"};
    const char* const fix[] = {"rnd", "fix"};
    const char* const specM[] = {"p", "r"};
    const double specRates[] = {0.0, Real(0.0001, 0.05), Real(0.05, 0.9), 1.0, 2.0};
    std::ostringstream line;
    line << areal << ' ' << Int(1, areal) << ' ' << maxSa << ' ' << minSa << ' ' << Int(1, maxSa) << ' '
         << Fixed(Real(0.2, 4.0), 2) << ' ' << OneOf(methods) << ' ' << Int(1, 25) << ' ' << Fixed(Real(0.5, 20.0), 3)
         << " 0.05 " << Fixed(Real(-1.0, 1.0), 2) << " 0.5 0.1 " << OneOf(dwd) << ' ' << OneOf(swd)
         << " 5 3.0 1.0 4.0 2.0 " << Fixed(Real(0.0, std::min(areal * areal, 3)), 2) << ' '
         << Fixed(Real(0.0, std::min(areal * areal, 2)), 2) << ' ' << OneOf(fix) << ' ' << OneOf(fracM) << " 2.5 1.2 "
         << Fraction(3) << ' ' << Fraction(3) << ' ' << Fixed(specRates[Int(0, 4)], 6) << " sha " << Fraction(2) << ' '
         << OneOf(fix) << ' ' << OneOf(specM) << ' ' << succ << ' ' << Fraction(2);
    return line.str();
  }

  // A set of many individuals per cell on a grid of `areal` cells a side:
  // `species` species and about `perCell` individuals per cell (the
  // generated abundances give about an eighth of an individual per species,
  // cell and unit of maxD), with the dynamics settings varied. `mig` is the
  // highest migration rate, which sets how many full tallies, each sorting
  // every species row in the reference engine, a cycle makes.
  std::string DenseLine(int areal, int species, double perCell, double mig, const char* succ) {
    const double maxD = perCell / (0.125 * species) * Real(0.7, 1.3);
    const char* const fix[] = {"rnd", "fix"};
    const char* const specM[] = {"p", "r"};
    const double specRates[] = {0.0, Real(0.00001, 0.001), Real(0.05, 0.5), 1.0};
    const double disps[] = {0.5, 1.0};
    std::ostringstream line;
    line << areal << ' ' << Int(1, areal) << " 4 1 1 " << Fixed(Real(0.5, 2.0), 2) << " lin " << species << ' '
         << Fixed(maxD, 4) << " 0.01 0.0 0.5 0.01 power normal 6 3.0 1.0 0.9 0.0 2.0 0.0 " << OneOf(fix)
         << " super 2.0 1.5 " << Fixed(Real(0.01, 0.3), 3) << ' ' << Fixed(Real(0.001, mig), 3) << ' '
         << Fixed(specRates[Int(0, 3)], 6) << " sha " << Fixed(Int(0, 1) * 0.2, 1) << ' ' << OneOf(fix) << ' '
         << OneOf(specM) << ' ' << succ << ' ' << Fixed(disps[Int(0, 1)], 1);
    return line.str();
  }

  // A matrix of mainland capacities for grids of up to 6 cells a side.
  std::string Matrix() {
    std::string text = "capacities\n";
    for (int x = 1; x <= 6; ++x) {
      for (int y = 1; y <= 6; ++y) text += std::to_string(Int(0, 12)) + (y < 6 ? " " : "\n");
    }
    return text;
  }

 private:
  std::mt19937 random_;
};

// One program run of one to three random sets, with generated species (no
// and succ studies) or with a rank-order file and a matrix file (the
// mainland study among the others).
struct RandomRun {
  std::string answers;
  std::map<std::string, std::string> files;
};

// The kinds of runs: small sets; sets of 64 to 400 species in each cell,
// whose cells the fast engine keeps from tally to tally; crowded sets of
// more than 1000 species in each cell; wide sets on grids of more than
// 500 x 500 cells, mostly empty.
enum class RunKind { small, rich, crowded, wide };

// Every tenth run is rich; when large runs are asked for, every hundredth is
// crowded and every hundredth, fifty runs later, wide.
RunKind KindOf(int k, bool large) {
  if (large && k % 100 == 0) return RunKind::crowded;
  if (large && k % 100 == 50) return RunKind::wide;
  return k % 10 == 5 ? RunKind::rich : RunKind::small;
}

RandomRun MakeDenseRun(SetGenerator& generator, RunKind kind) {
  const char* const modes[] = {"no", "succ"};
  std::string line;
  switch (kind) {
    case RunKind::rich:
      line = generator.DenseLine(generator.Int(2, 4), generator.Int(120, 400), generator.Real(200, 800), 0.2,
                                 generator.OneOf(modes));
      break;
    case RunKind::crowded:
      line = generator.DenseLine(2, generator.Int(1300, 2000), generator.Real(4000, 7000), 0.02, "no  ");
      break;
    default:
      line = generator.DenseLine(generator.Int(501, 600), generator.Int(5, 40), generator.Real(0.05, 0.3), 0.5,
                                 generator.OneOf(modes));
      break;
  }
  RandomRun run;
  run.answers = "s\nA\nno\nno\ng\nyes\nb.txt\n\n";
  run.files["b.txt"] = "header\n" + line + "\n";
  return run;
}

RandomRun MakeRun(SetGenerator& generator, RunKind kind) {
  if (kind != RunKind::small) return MakeDenseRun(generator, kind);
  RandomRun run;
  std::string batch = "header\n";
  const int lines = generator.Int(1, 3);
  if (generator.Int(0, 2) == 0) {
    const char* const modes[] = {"main", "no", "succ"};
    for (int i = 0; i < lines; ++i) batch += generator.Line(i == 0 ? "main" : generator.OneOf(modes)) + "\n";
    run.answers = "s\nA\nno\nno\nm\nd.txt\nno\nyes\nb.txt\nm.txt\n\n";
    run.files = {{"d.txt", "*\n30\n20\n10\n4\n1\n"}, {"m.txt", generator.Matrix()}};
  } else {
    const char* const modes[] = {"no", "succ"};
    for (int i = 0; i < lines; ++i) batch += generator.Line(generator.OneOf(modes)) + "\n";
    run.answers = std::string("s\nA\n") + (generator.Int(0, 1) ? "yes" : "no") + "\nyes\ng\nyes\nb.txt\n\n";
  }
  run.files["b.txt"] = batch;
  return run;
}

// Compares the runs of both engines; returns the reference run's console.
std::string ExpectSameRuns(const RandomRun& run, int32_t seed, const std::string& what) {
  const ProgramRun reference = RunProgramWith(run.answers, run.files, seed, {}, EngineKind::reference);
  const ProgramRun fast = RunProgramWith(run.answers, run.files, seed, {}, EngineKind::fast);
  EXPECT_EQ(fast.console, reference.console) << what << "\n" << run.files.at("b.txt");
  EXPECT_EQ(fast.files.size(), reference.files.size()) << what;
  for (const auto& [name, contents] : reference.files) {
    EXPECT_EQ(fast.files.at(name), contents) << what << ", file " << name << "\n" << run.files.at("b.txt");
  }
  return reference.console;
}

// Sets whose dynamics ran to their final report.
int FinalReports(const std::string& console) {
  int reports = 0;
  for (size_t at = console.find("Number of births:"); at != std::string::npos;
       at = console.find("Number of births:", at + 1)) {
    ++reports;
  }
  return reports;
}

int EnvironmentNumber(const char* name, int fallback) {
  const char* value = std::getenv(name);
  return value == nullptr ? fallback : std::atoi(value);
}

TEST(EngineDifferential, RandomSetsGiveTheSameFiles) {
  const int runs = EnvironmentNumber("VAROKIN_SOAK_RUNS", 150);
  const int first = EnvironmentNumber("VAROKIN_SOAK_SEED", 1);
  const bool large = EnvironmentNumber("VAROKIN_SOAK_LARGE", 0) != 0;
  int reports = 0;
  for (int k = first; k < first + runs; ++k) {
    SetGenerator generator(static_cast<uint32_t>(k));
    const RandomRun run = MakeRun(generator, KindOf(k, large));
    reports += FinalReports(ExpectSameRuns(run, generator.Int(1, 1000000), "generator seed " + std::to_string(k)));
    if (HasFailure()) return;
  }
  // Nearly every run gets past the checks of its first line to a whole run,
  // and most small ones have more than one line.
  EXPECT_GE(reports, runs);
}

// A set of 5000 species, about 1250 in each of its four cells, reaches the
// species limit after its first cycle: the dynamics end there with both
// engines alike. (A table filled by speciation itself needs thousands of
// events, each sorting all rows in the reference engine: the benchmark's
// speciation-heavy set compares such runs.)
TEST(EngineDifferential, SpeciesLimitEndsBothEnginesAlike) {
  for (const char* specM : {"p", "r"}) {
    RandomRun run;
    run.answers = "s\nA\nno\nno\ng\nyes\nb.txt\n\n";
    run.files["b.txt"] = std::string("header\n") +
                         "2 2 4 1 1 8.0 lin 5000 0.05 0.01 0.0 0.5 0.1 rnd normal 5 3.0 1.0 4.0 2.0 1.5 0.0 rnd "
                         "super 2.5 1.2 0.1 0.0 0.001000 sha 0.3 fix " +
                         specM + " no 1.0\n";
    ExpectSameRuns(run, 5, std::string("SpecM ") + specM);
    const ProgramRun fast = RunProgramWith(run.answers, run.files, 5);
    EXPECT_NE(fast.console.find(" Number of new species exceeds maximum"), std::string::npos) << specM;
  }
}

// Sparse grids, where the fast engine passes over most cells by the grid's
// bitmap of occupied cells (in the pass over the cells and in the source
// search of immigration) while the reference engine tallies them, with refill
// speciation; on the grid of a single individual the Gaussian kernel's
// source search gives up after an empty cell in every turn.
TEST(EngineDifferential, SparseGridsGiveTheSameFiles) {
  const char* const lines[] = {
      // 30 x 30 cells, about 140 individuals: uniform kernel, DFix 0, refill.
      "30 4 4 1 1 20.0 lin 4 0.3 0.01 0.0 0.5 0.01 power normal 6 3.0 1.0 0.9 0.0 2.0 0.0 fix super 2.0 1.5 0.2 "
      "0.3 1.000000 sha 0.0 fix p no 1.0",
      // The same with the Gaussian kernel, fluctuating sizes, fission.
      "30 4 4 1 1 20.0 lin 4 0.3 0.01 0.0 0.5 0.01 power normal 6 3.0 1.0 0.9 0.0 2.0 0.0 fix super 2.0 1.5 0.2 "
      "0.3 2.000000 sha 0.2 fix r no 0.5",
      // One individual on 5 x 5 cells, Gaussian kernel.
      "5 1 1 1 1 5.0 lin 1 0.02 0.01 0.0 0.5 0.01 power normal 6 3.0 1.0 0.9 0.0 2.0 0.0 fix super 2.0 1.5 0.2 "
      "0.3 1.000000 sha 0.0 fix p no 0.5",
  };
  for (const char* line : lines) {
    for (const int32_t seed : {3, 17, 4242}) {
      RandomRun run;
      run.answers = "s\nA\nno\nno\ng\nyes\nb.txt\n\n";
      run.files["b.txt"] = std::string("header\n") + line + "\n";
      const std::string console = ExpectSameRuns(run, seed, "seed " + std::to_string(seed));
      EXPECT_EQ(FinalReports(console), 1) << line;
    }
  }
}

// The example batch of examples/, with the answers of examples/batch-answers.txt.
TEST(EngineDifferential, ExampleBatchGivesTheSameFiles) {
  std::ifstream file(std::string(VAROKIN_TEST_DATA) + "/../../examples/batch.txt", std::ios::binary);
  ASSERT_TRUE(file.good());
  std::stringstream batch;
  batch << file.rdbuf();
  RandomRun run;
  run.answers = "s\nExample\nno\nno\ng\nyes\nb.txt\n\n";
  run.files["b.txt"] = batch.str();
  ExpectSameRuns(run, 1, "examples/batch.txt");
}

// The example batch as a parameter table whose rows give DispSD the texts
// of widths (row 1 has Disp 1, the two others a Gaussian kernel).
std::string ExampleTableWithDispSD(const std::vector<std::string>& widths) {
  std::ifstream file(std::string(VAROKIN_TEST_DATA) + "/../../examples/batch.txt", std::ios::binary);
  std::stringstream batch;
  batch << file.rdbuf();
  const testing::CommandRun converted = testing::RunCommandWith({"convert", "b.txt"}, {{"b.txt", batch.str()}});
  std::istringstream lines(converted.out);
  std::string line, table;
  for (size_t k = 0; std::getline(lines, line); ++k)
    table += line + "," + (k == 0 ? "DispSD" : widths.at(k - 1)) + "\n";
  return table;
}

std::map<std::string, std::string> ScriptedRunFiles(const std::string& table, const char* engine) {
  const testing::CommandRun run = testing::RunCommandWith(
      {"run", "p.csv", "--seed", "9", "--engine", engine, "--out", "out", "--no-tables"}, {{"p.csv", table}});
  EXPECT_EQ(run.status, 0) << run.err;
  std::map<std::string, std::string> files;
  for (const auto& [name, contents] : run.files) {
    // The run's journal is not a result: it names the engine.
    if (name.rfind("out/", 0) == 0 && name != std::string("out/") + kJournalName) files[name] = contents;
  }
  return files;
}

// Both engines follow the kernel width of DispSD alike; a width equal to the
// grid side is the kernel without DispSD, and a narrower one changes the run.
TEST(EngineDifferential, DispSDKernelWidthsGiveTheSameFiles) {
  const std::string narrow = ExampleTableWithDispSD({"", "1.5", "0.5"});
  const auto fast = ScriptedRunFiles(narrow, "fast");
  EXPECT_EQ(fast, ScriptedRunFiles(narrow, "reference"));
  const std::string wide = ExampleTableWithDispSD({"7", "40", "200"});
  EXPECT_EQ(ScriptedRunFiles(wide, "fast"), ScriptedRunFiles(wide, "reference"));

  const auto unset = ScriptedRunFiles(ExampleTableWithDispSD({"", "", ""}), "fast");
  EXPECT_EQ(ScriptedRunFiles(ExampleTableWithDispSD({"3", "12", "20"}), "fast"), unset);
  EXPECT_NE(fast, unset);
}

}  // namespace
}  // namespace varokin
