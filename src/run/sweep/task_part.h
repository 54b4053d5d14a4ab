// A part folder: what a run of one task alone (`run --task I`) writes. It
// holds the task's result files and tables as that run writes them,
// headings included (but not the tables' datapackage.json, which is the same
// for every part and which merge writes itself), and part.json, which names
// the run and the task they belong to, the size of every file's headings and
// every file's size and SHA-256 checksum, so that the parts of a run join,
// in task order, into the files one run of all its tasks writes, and a part
// whose files changed after its task completed is told apart.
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
  uintmax_t bytes = 0;    // of the whole file, once its task is complete
  std::string sha256;     // of the whole file, once its task is complete

  bool operator==(const PartFile&) const = default;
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

// Completes the part in folder: forces every file info names to the disk
// (unless not durable: a part that the run which started it joins), notes
// its size and checksum, and writes part.json (see WritePartInfo). A
// FileProblem naming the file that cannot be read or forced to the disk.
void CompletePart(const std::filesystem::path& folder, PartInfo info, bool durable = true);

// Writes folder/part.json as info says, replacing the one there whole (a
// temporary file forced to the disk and renamed into place), so that a
// folder has a part.json only once its task is complete; a FileProblem
// naming the file when it cannot be written.
void WritePartInfo(const std::filesystem::path& folder, const PartInfo& info);

// Removes folder/part.json (a task that runs again is incomplete until it
// completes); a FileProblem when it is there and cannot be removed.
void RemovePartInfo(const std::filesystem::path& folder);

// Reads folder/part.json; a FileProblem for a folder that is no complete
// part or a part.json that does not hold what a part holds (a file name
// that would lead out of the folder among them).
Checked<PartInfo> ReadPartInfo(const std::filesystem::path& folder);

// Where a folder stands as the part of task `task` of the run `run`
// (which has `tasks` tasks): no part.json; a complete part of that task, its
// files as its part.json names them; a part of that task whose files are
// not (why says which); or a part.json of another run or task, or one that
// cannot be read (why says what differs).
struct PartStanding {
  enum class Kind { none, complete, incomplete, other };
  Kind kind = Kind::none;
  std::string why;
};
PartStanding StandingOfPart(const std::filesystem::path& folder, const IdentityFields& run, int32_t task,
                            int32_t tasks);

// The problem with one of a part's files, or nothing when it is there with
// the size and checksum its part.json names.
std::optional<FileProblem> CheckPartFile(const std::filesystem::path& folder, const PartFile& file);

// A part's file in two pieces: its headings and the task's lines after them.
struct PartText {
  std::string headings;
  std::string lines;
};

// Reads one of a part's files, checked as CheckPartFile checks it; a
// FileProblem when it cannot be read, is shorter than its headings or is
// not the file its part.json names.
Checked<PartText> ReadPartFile(const std::filesystem::path& folder, const PartFile& file);

// Reads `bytes` bytes of a file from `offset` on: the headings of a part's
// file, say; nothing when the file is shorter or cannot be read.
std::optional<std::string> ReadFileBytes(const std::filesystem::path& path, uintmax_t offset, uintmax_t bytes);

}  // namespace varokin
