// The distribution input file of a scripted run, moved to the distribution
// of the set about to run. The console program reads the file forward, one
// distribution per set, and after each set either reads the next assemblage
// line or rewinds the file; the cursor makes the same moves, and replays the
// reads of sets that do not run, so that any set finds the file where it
// stands for that set in the whole batch.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/run_parameters.h"
#include "base/species_pool.h"
#include "community/distribution_file.h"
#include "io/console.h"
#include "io/text_file.h"

namespace varokin {

class DistributionCursor {
 public:
  // file: the input file the sets read their distributions from. opening:
  // the opening answers (Ending, BodyWeight) that decide how it is read.
  DistributionCursor(InputFile& file, Console& console, const RunParameters& opening);

  // Opens the file at path (false when it cannot be opened); an assemblage
  // file's title and first assemblage line are read at once (a file without
  // a title fails without a message).
  bool Open(const std::string& path, bool assemblage);
  // Closes the file and opens it afresh, at the first set's distribution, as
  // a run of a later set alone finds it.
  bool Restart(const std::string& path, bool assemblage);

  // Moves the file to the start of set number's distribution (number above
  // the set of the last move, or equal to it before that set has read its
  // distribution) and writes the fields of the assemblage
  // line in force for that set into parameters. A read that fails throws the
  // Failure of the console program (InputLinesEnded at the file's end).
  void MoveTo(int32_t number, RunParameters& parameters);

  // The set of the last move has read its distribution from the file.
  void DistributionRead() { positioned_ = false; }

  // Reads the distribution of the set of the last move as the set would, into
  // a pool of its own (Aside), with where each value came from when origins
  // is given: to check a file before any set runs. The species read.
  int32_t ReadDistributionAside(std::vector<ValueOrigin>* origins = nullptr);
  // The pool the last distribution read aside went to.
  const SpeciesPool& Aside() const { return aside_; }

 private:
  InputFile& file_;
  Console& console_;
  RunParameters opening_;  // Ending and BodyWeight
  RunParameters fields_;   // Ending, BodyWeight and the assemblage line in force
  SpeciesPool aside_;      // where the distributions of sets that do not run go
  int32_t set_ = 1;        // the set whose distribution the file is at, or was read last
  bool positioned_ = true;
};

}  // namespace varokin
