// Fuzzes the distribution input file reader. The first byte chooses the
// kind of file (plain or assemblage) and whether body weights are read; the
// rest is the file. A plain file is read twice with a rewind between, as by
// two sets of a batch; an assemblage file gives up to three assemblages.
// Every read either fills the rank-order table (no NaN, at most 1000
// values) or ends the program with its message.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "community/assemblage_line.h"
#include "community/distribution_file.h"
#include "fuzz_support.h"
#include "io/failure.h"

namespace {

void RequireSoundTable(int32_t species, const varokin::SpeciesPool& pool) {
  if (species < 1 || species > 1000) std::abort();
  for (const auto& entry : pool.RankOrderTable) {
    if (std::isnan(entry.abundance) || std::isnan(entry.weight)) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace varokin;
  if (size == 0) return 0;
  const bool assemblage = (data[0] & 1) != 0;
  const bool weights = (data[0] & 2) != 0;
  fuzz::ReaderState reader;
  RunState& state = reader.state;
  fuzz::OpenAsInputFile(state.inputs.distribution, "input.txt", data + 1, size - 1);
  RunParameters& p = state.parameters;
  p.BodyWeight = weights && !assemblage ? YesNo::yes : YesNo::no;
  try {
    if (assemblage) {
      std::string title;
      if (!state.inputs.distribution.ReadLine(title)) return 0;
      for (int set = 0; set < 3; ++set) {
        ReadNextAssemblageLine(p, state.inputs.distribution);
        fuzz::RequireNoNaN(RunSettings{p});
        RequireSoundTable(ReadDistribution(p, state.pool, state.console, state.inputs.distribution), state.pool);
      }
    } else {
      for (int set = 0; set < 2; ++set) {
        RequireSoundTable(ReadDistribution(p, state.pool, state.console, state.inputs.distribution), state.pool);
        state.inputs.distribution.Rewind();
      }
    }
  } catch (const Failure&) {
  }
  return 0;
}
