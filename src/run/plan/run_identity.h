// What makes the results of a scripted run: the program version, the
// SHA-256 checksums of its input files, the seed, the engine and every
// option that changes what the result files hold. A run goes on from its
// journal, and the parts of a sweep join, only when this is the same.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "io/failure.h"
#include "run/plan/run_options.h"

namespace varokin {

struct RunIdentity {
  std::string version;       // of the program
  std::string params;        // the parameter file as named
  std::string paramsSha256;  // its contents
  uint32_t seed = 0;
  std::string engine;         // fast or reference
  std::vector<int32_t> sets;  // the chosen sets; empty: all
  bool oneStream = false;
  int32_t replicates = 1;  // of every set
  std::string ending;
  char source = 'g';
  std::string distributionSha256;  // empty without a distribution file
  bool bodyWeights = false;
  std::string matrixSha256;  // empty without a matrix file
  bool initial = false;
  bool gridFile = false;
  bool tables = true;
  // The task a part folder holds (run --task I); nothing for a whole run.
  std::optional<int32_t> task;

  bool operator==(const RunIdentity&) const = default;
};

// The run the options describe, with the checksums of its input files; a
// FileProblem naming a file that cannot be read ("cannot read 'p.csv'").
Checked<RunIdentity> IdentityOfRun(const RunOptions& options);

// The chosen sets in words: "all", "2,5".
std::string SetsText(const std::vector<int32_t>& sets);

// The first thing in which a run about to go on differs from the journal's
// run, in words: "--seed differs (7 in the journal, 8 now)". Nothing when
// they agree.
std::optional<std::string> RunDifference(const RunIdentity& journal, const RunIdentity& now);

}  // namespace varokin
