// A part folder: what a run of one task alone (`run --task I`) writes. It
// holds the task's result files and tables as that run writes them,
// headings included, and part.json, which names the run and the task they
// belong to and the size of every file's headings, so that the parts of a
// run join, in task order, into the files one run of all its tasks writes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "io/failure.h"
#include "run/plan/run_identity.h"

namespace varokin {

inline constexpr const char* kPartInfoName = "part.json";

// The folder of a part (and of a run) that holds its tables.
inline constexpr const char* kTablesFolder = "tables";

// A part's file in the tables folder ("tables/sets.csv"), not a result file.
inline bool InTablesFolder(const std::string& name) { return name.rfind(std::string(kTablesFolder) + "/", 0) == 0; }

struct PartFile {
  std::string name;       // relative to the folder: "Analysisparams.txt", "tables/sets.csv"
  uintmax_t heading = 0;  // bytes of its headings; the task's lines follow them
};

// What is alike in every part of one run, as (name, value) pairs in a fixed
// order: the program's version, the SHA-256 checksums of the parameter file
// and of the distribution and matrix files, the seed, the engine, the
// replicates, the chosen sets and every option that changes what the result
// files hold.
using IdentityFields = std::vector<std::pair<std::string, std::string>>;

IdentityFields PartIdentity(const RunIdentity& run);

struct PartInfo {
  IdentityFields run;
  int32_t task = 0;   // from 1
  int32_t tasks = 0;  // of the whole run
  int32_t set = 0;
  int32_t replicate = 0;
  std::vector<PartFile> files;
};

// Writes folder/part.json through a temporary file renamed into place, so
// that a folder has a part.json only once its task is complete; a
// FileProblem naming the file when it cannot be written.
void WritePartInfo(const std::filesystem::path& folder, const PartInfo& info);

// Reads folder/part.json; a FileProblem for a folder that is no complete
// part or a part.json that does not hold what a part holds (a file name
// that would lead out of the folder among them).
Checked<PartInfo> ReadPartInfo(const std::filesystem::path& folder);

// A part's file in two pieces: its headings and the task's lines after them.
struct PartText {
  std::string headings;
  std::string lines;
};

// Reads one of a part's files; a FileProblem when it cannot be read or is
// shorter than its headings.
Checked<PartText> ReadPartFile(const std::filesystem::path& folder, const PartFile& file);

}  // namespace varokin
