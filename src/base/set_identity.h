// Which parameter set (and replicate) of a scripted run a set's results
// belong to, and the seed of its random stream: what tables and reports put
// beside every result so that runs can be joined and repeated.
#pragma once

#include <cstdint>
#include <string>

namespace varokin {

struct SetIdentity {
  int32_t number = 0;      // the set's number in the parameter file, from 1
  int32_t replicate = 1;   // the replicate of the set, from 1
  std::string label;       // the parameter table's label; empty without one
  int32_t streamSeed = 0;  // the seed the set's random stream started from
  int32_t replicates = 1;  // replicates of every set in the run; above 1 the result files' headers show the replicate
};

}  // namespace varokin
