#include "community/distribution_file.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "base/counts.h"
#include "io/batch_line_reader.h"
#include "io/failure.h"
#include "io/field_format.h"
#include "io/field_read.h"

namespace varokin {

namespace {

constexpr size_t kDistributionLineLength = 256;  // characters read of each line
constexpr int32_t kScanLines = 5000;             // lines searched for "*" per distribution
constexpr int32_t kBlockValues = 1000;           // values of one block after a "*" line

// The file being read and the last line read from it, as echoed: its first
// 256 characters, blank padded to 512.
struct DistributionReader {
  InputFile& file;
  Console& console;
  std::vector<ValueOrigin>* origins;  // where each value came from, when asked
  std::string lastLine = std::string(kLineBufferLength, ' ');
};

// The next line of the distribution input file as its first 256 characters.
// False at the end of the file or on a read error.
bool ReadDistributionLine(DistributionReader& reader, std::string& line) {
  if (!reader.file.ReadLine(line)) return false;
  if (line.size() > kDistributionLineLength) line.resize(kDistributionLineLength);
  reader.lastLine.assign(kLineBufferLength, ' ');
  reader.lastLine.replace(0, line.size(), line);
  return true;
}

// Reads lines until one begins with "*", counting them in scanned; false
// once the scan has used up its lines. The end of the file is a failure
// without a message.
bool ScanToStarLine(DistributionReader& reader, int32_t& scanned) {
  std::string line;
  while (scanned < kScanLines) {
    if (!ReadDistributionLine(reader, line)) throw Failure{};
    ++scanned;
    if (!line.empty() && line[0] == '*') return true;
  }
  return false;
}

// One free-format record of count reals; further lines are taken while a
// value is still awaited. False at the end of the file or where the next
// value is not a readable number (the line is consumed).
bool ReadRecord(DistributionReader& reader, float* values, int count) {
  std::string line;
  if (!ReadDistributionLine(reader, line)) return false;
  ValueOrigin origin;
  size_t pos = 0;
  for (int n = 0; n < count; ++n) {
    FreeValue value = NextFreeValue(line, pos);
    while (value.kind == FreeValue::NextLine) {
      if (!ReadDistributionLine(reader, line)) return false;
      pos = 0;
      value = NextFreeValue(line, pos);
    }
    if (value.kind != FreeValue::Value) return false;
    const std::optional<float> number = ParseFreeReal(value.text);
    if (!number) return false;
    values[n] = *number;
    if (n == 0) origin.line = reader.file.LinesRead();
    (n == 0 ? origin.abundance : origin.weight) = value.text;
  }
  if (reader.origins != nullptr) reader.origins->push_back(std::move(origin));
  return true;
}

// Reads the blocks of values after "*" lines; returns the number of values
// of the distribution.
int32_t ReadValues(DistributionReader& reader, std::array<RankOrderEntry, kRankOrderRows + 1>& table, bool weights) {
  int32_t scanned = 0;
  int32_t values = 0;  // 0 until a block has been read in full
  while (ScanToStarLine(reader, scanned)) {
    if (reader.origins != nullptr) reader.origins->clear();  // the values start again at row 1
    for (int32_t i = 1; i <= kBlockValues; ++i) {
      float record[2] = {0.0f, 0.0f};
      if (!ReadRecord(reader, record, weights ? 2 : 1)) return i - 1;
      table[static_cast<size_t>(i)].abundance = record[0];
      if (weights) table[static_cast<size_t>(i)].weight = record[1];
      reader.console.FreeLine(FreeReal(record[0]));
    }
    // A full block does not close the distribution: the scan goes on, and a
    // further "*" line starts the values again at row 1.
    values = kBlockValues;
  }
  return values;
}

// Relative abundances (a last value below 1) become counts: each value over
// the last one, to the nearest integer, so the last species has 1. A last
// value of 0 cannot scale the others; that distribution stays as read.
void RescaleRelative(std::array<RankOrderEntry, kRankOrderRows + 1>& table, int32_t species) {
  if (species <= 1) return;
  const float last = table[static_cast<size_t>(species)].abundance;
  if (last >= 1.0f || last == 0.0f) return;
  for (int32_t j = 1; j <= species; ++j) {
    float& abundance = table[static_cast<size_t>(j)].abundance;
    abundance = static_cast<float>(std::round(static_cast<double>(abundance) / static_cast<double>(last)));
  }
}

}  // namespace

bool IsAssemblageName(const std::string& name) { return name.rfind("Ass", 0) == 0 || name.rfind("ass", 0) == 0; }

int32_t ReadDistribution(const RunParameters& parameters, SpeciesPool& pool, Console& console, InputFile& file,
                         std::vector<ValueOrigin>* origins) {
  if (origins != nullptr) origins->clear();
  DistributionReader reader{file, console, origins};
  pool.RankOrderTable.fill(RankOrderEntry{});
  const int32_t species = ReadValues(reader, pool.RankOrderTable, parameters.BodyWeight == YesNo::yes);
  RescaleRelative(pool.RankOrderTable, species);

  float total = 0.0f;  // truncated after every addition, as a count
  for (int32_t j = 1; j <= species; ++j)
    total = std::trunc(total + pool.RankOrderTable[static_cast<size_t>(j)].abundance);
  pool.TotalIndividuals = TruncatedCount(total);

  if (species < 1)
    throw Failure(
        {{"Number of species less than 1", true}, {"Error while reading data:", false}, {reader.lastLine, false}});
  return species;
}

std::optional<ValueProblem> DistributionValueProblem(const SpeciesPool& pool, int32_t species,
                                                     const std::vector<ValueOrigin>& origins) {
  const size_t values = std::min(static_cast<size_t>(std::max(species, 0)), origins.size());
  for (size_t i = 0; i < values; ++i) {
    const ValueOrigin& origin = origins[i];
    const auto at = [&origin](std::string what) { return ValueProblem{origin.line, std::move(what)}; };
    const std::optional<float> written = ParseFreeReal(origin.abundance);
    if (!written || !(*written > 0.0f))
      return at("abundance '" + origin.abundance +
                "' is not above 0 (each value is a species' number of individuals, or its share of them)");
    const float abundance = pool.RankOrderTable[i + 1].abundance;
    if (!(static_cast<double>(abundance) <= kMostOfOneSpecies)) {
      char count[32];
      std::snprintf(count, sizeof count, "%.6g", static_cast<double>(abundance));
      const bool shares = static_cast<double>(abundance) != static_cast<double>(*written);
      return at("abundance '" + origin.abundance + "' makes " + count +
                " individuals of one species, more than the grid counts of one species (2147483647)" +
                (shares ? " (the values are shares, each divided by the last)" : ""));
    }
    if (!origin.weight.empty()) {
      const std::optional<float> weight = ParseFreeReal(origin.weight);
      if (weight && *weight < 0.0f) return at("body weight '" + origin.weight + "' is below 0");
    }
  }
  return std::nullopt;
}

}  // namespace varokin
