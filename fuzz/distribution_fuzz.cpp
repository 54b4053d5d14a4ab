// Fuzzes the distribution input file reader and the check of the values it
// read. The first byte chooses the kind of file (plain or assemblage) and
// whether body weights are read; the rest is the file. A plain file is read
// twice with a rewind between, as by two sets of a batch; an assemblage file
// gives up to three assemblages. Every read either fills the rank-order
// table (no NaN, at most 1000 values, one origin per value on lines in file
// order) or ends the program with its message; a distribution its check
// passes holds only counts a set can place.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "community/assemblage_line.h"
#include "community/distribution_file.h"
#include "fuzz_support.h"
#include "io/failure.h"

namespace {

void RequireSoundTable(int32_t species, const varokin::SpeciesPool& pool,
                       const std::vector<varokin::ValueOrigin>& origins) {
  using namespace varokin;
  if (species < 1 || species > 1000) std::abort();
  for (const auto& entry : pool.RankOrderTable) {
    if (std::isnan(entry.abundance) || std::isnan(entry.weight)) std::abort();
  }
  if (origins.size() != static_cast<size_t>(species)) std::abort();
  for (size_t i = 1; i < origins.size(); ++i) {
    if (origins[i].line <= origins[i - 1].line) std::abort();
  }
  const std::optional<ValueProblem> problem = DistributionValueProblem(pool, species, origins);
  if (problem) {
    if (problem->line < 1 || problem->what.empty() || problem->what.find('\n') != std::string::npos) std::abort();
    return;
  }
  for (int32_t s = 1; s <= species; ++s) {
    const float abundance = pool.RankOrderTable[static_cast<size_t>(s)].abundance;
    if (!(abundance >= 0.0f) || static_cast<double>(abundance) > kMostOfOneSpecies) std::abort();
  }
  if (pool.TotalIndividuals < 0) std::abort();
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
  std::vector<ValueOrigin> origins;
  try {
    if (assemblage) {
      std::string title;
      if (!state.inputs.distribution.ReadLine(title)) return 0;
      for (int set = 0; set < 3; ++set) {
        ReadNextAssemblageLine(p, state.inputs.distribution);
        fuzz::RequireNoNaN(RunSettings{p});
        const int32_t species = ReadDistribution(p, state.pool, state.console, state.inputs.distribution, &origins);
        RequireSoundTable(species, state.pool, origins);
      }
    } else {
      for (int set = 0; set < 2; ++set) {
        const int32_t species = ReadDistribution(p, state.pool, state.console, state.inputs.distribution, &origins);
        RequireSoundTable(species, state.pool, origins);
        state.inputs.distribution.Rewind();
      }
    }
  } catch (const Failure&) {
  }
  return 0;
}
