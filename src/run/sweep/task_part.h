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

#include "run/plan/run_options.h"

namespace varokin {

inline constexpr const char* kPartInfoName = "part.json";

struct PartFile {
  std::string name;       // relative to the folder: "Analysisparams.txt", "tables/sets.csv"
  uintmax_t heading = 0;  // bytes of its headings; the task's lines follow them
};

// What is alike in every part of one run, as (name, value) pairs in a fixed
// order: the program's version, checksums of the parameter file and of the
// distribution and matrix files, the seed, the engine, the replicates, the
// chosen sets and every option that changes what the result files hold.
using RunIdentity = std::vector<std::pair<std::string, std::string>>;

struct PartInfo {
  RunIdentity run;
  int32_t task = 0;   // from 1
  int32_t tasks = 0;  // of the whole run
  int32_t set = 0;
  int32_t replicate = 0;
  std::vector<PartFile> files;
};

// A 64-bit FNV-1a checksum of the file's bytes as "fnv1a64:" and 16 hex
// digits; empty for an empty name. It tells files apart that a user mixed
// up; it is no protection against files made to collide.
std::string FileChecksum(const std::string& name);

RunIdentity IdentityOfRun(const RunOptions& options);

// Writes folder/part.json through a temporary file renamed into place, so
// that a folder has a part.json only once its task is complete. False with
// the reason when it cannot be written.
bool WritePartInfo(const std::filesystem::path& folder, const PartInfo& info, std::string& problem);

// Reads folder/part.json. Nothing, with the reason, for a folder that is no
// complete part or a part.json that does not hold what a part holds (a
// file name that would lead out of the folder among them).
std::optional<PartInfo> ReadPartInfo(const std::filesystem::path& folder, std::string& problem);

// A part's file in two pieces: its headings and the task's lines after them.
// False with the reason when the file cannot be read or is shorter than
// its headings.
bool ReadPartFile(const std::filesystem::path& folder, const PartFile& file, std::string& headings, std::string& lines,
                  std::string& problem);

}  // namespace varokin
