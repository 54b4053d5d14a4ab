// The parameter sets of a parameter file, checked before anything runs: a
// fixed-width batch file (read by the batch file's rules) or a parameter
// table (comma-separated, a header row of column names, one set per row).
// Problems come back as one line naming the file, the line or row, the
// column, the value and what is allowed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/run_parameters.h"
#include "io/failure.h"

namespace varokin {

struct ParameterSet {
  int32_t number = 0;        // from 1, in file order
  std::string label;         // the table's label column; empty without one
  RunParameters parameters;  // the 35 columns in force for the set, before the derived values
};

struct ParameterSets {
  std::vector<ParameterSet> sets;
  std::vector<std::string> warnings;  // values allowed but rarely meant, one line each
  std::optional<FileProblem> error;   // the first problem; sets then holds those before it
};

// True when text is a parameter table: its first line splits at commas into
// fields of which one names a column ("Areal", ..., "label", "DispSD").
bool IsParameterTable(std::string_view text);

// A parameter table: header names in any order; every column required in
// every row (label and DispSD optional, DispSD may be empty); numbers read
// as written (no implied decimals); keywords exactly as in batch files.
ParameterSets ReadParameterTable(std::string_view name, std::string_view text);

// A fixed-width batch file: the header line, then one set per line up to
// the first line without a value. A short line keeps the values in force,
// as the batch file reading does. fileSource: species come from a
// distribution file (sources m and o), which replaces some columns per set.
ParameterSets ReadBatchParameters(std::string_view name, std::string_view text, bool fileSource = false);

// The problem of a parameter file whose text no reader takes, named with
// how to mend it: UTF-16 or UTF-32 text. Nothing for other text.
std::optional<FileProblem> EncodingProblem(std::string_view name, std::string_view text);

// Either of the two, told apart by content (after EncodingProblem).
ParameterSets ReadParameterSets(std::string_view name, std::string_view text, bool fileSource = false);

}  // namespace varokin
