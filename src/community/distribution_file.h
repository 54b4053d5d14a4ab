// The distribution input file of rank-order abundances (plain and
// assemblage kinds).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/run_parameters.h"
#include "base/species_pool.h"
#include "io/console.h"
#include "io/text_file.h"

namespace varokin {

// True when a file name as typed names an assemblage file ("Ass" or "ass").
bool IsAssemblageName(const std::string& name);

// Where a value of a distribution came from: the line of the file (from 1,
// as InputFile counts them) and the abundance and body weight as written.
struct ValueOrigin {
  int64_t line = 0;
  std::string abundance;
  std::string weight;  // empty without body weights
};

// Reads the next distribution of the file into the rank-order table (with
// the weights when the opening answers say the file holds them) and sets
// TotalIndividuals; returns the number of species read, the Species of the
// set. Every value read is echoed on the console. A distribution without
// values fails with a message that echoes the last line read; a file that
// ends before its values fails without a message. With origins, where each
// value of the distribution came from, in table order.
int32_t ReadDistribution(const RunParameters& parameters, SpeciesPool& pool, Console& console, InputFile& file,
                         std::vector<ValueOrigin>* origins = nullptr);

// One species can have at most this many individuals on the grid (its
// counts are 32-bit).
constexpr double kMostOfOneSpecies = 2147483647.0;

// A value of a distribution that no set can run with: its line and what is
// wrong ("abundance '-3' is not above 0 (...)").
struct ValueProblem {
  int64_t line = 0;
  std::string what;
};

// The first value of a distribution just read that no set can run with: an
// abundance of 0 or less as written, one that makes more individuals of a
// species than the grid counts, a negative body weight. Nothing when every
// value is sound.
std::optional<ValueProblem> DistributionValueProblem(const SpeciesPool& pool, int32_t species,
                                                     const std::vector<ValueOrigin>& origins);

}  // namespace varokin
