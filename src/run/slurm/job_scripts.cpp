/*
 * Finds the two job scripts and copies them to a given folder. A folder counts only when it holds
 * both, and the search takes the first such candidate.
 */
#include "run/slurm/job_scripts.h"

#include <cstdlib>
#include <vector>

namespace varokin {

namespace fs = std::filesystem;

namespace {

bool HoldsScripts(const fs::path& folder) {
  std::error_code error;
  return fs::is_regular_file(folder / kTaskScript, error) && fs::is_regular_file(folder / kMergeScript, error);
}

}  // namespace

// Falls back to the bare program name when the link cannot be read.
fs::path ProgramFile() {
  std::error_code error;
  const fs::path self = fs::read_symlink("/proc/self/exe", error);
  return error ? fs::path("varokin") : self;
}

std::optional<fs::path> JobScriptsFolder() {
  std::vector<fs::path> candidates;
  // A folder given here is final: if it lacks a script, the other places are not tried. An empty
  // value counts as unset.
  if (const char* given = std::getenv("VAROKIN_SLURM_SCRIPTS"); given != nullptr && *given != '\0')
    return HoldsScripts(given) ? std::optional<fs::path>(given) : std::nullopt;
  // A program at /opt/v/bin/varokin looks in /opt/v/share/varokin/slurm.
  candidates.push_back(ProgramFile().parent_path().parent_path() / "share" / "varokin" / "slurm");
  candidates.emplace_back(VAROKIN_SLURM_SCRIPTS_INSTALLED);
  candidates.emplace_back(VAROKIN_SLURM_SCRIPTS_SOURCE);
  for (const fs::path& folder : candidates) {
    if (HoldsScripts(folder)) return folder;
  }
  return std::nullopt;
}

// Overwrites copies already there and stops at the first script that cannot be copied, so the
// first may be in place when the second fails.
std::optional<std::string> CopyJobScripts(const fs::path& from, const fs::path& to) {
  std::error_code error;
  fs::create_directories(to, error);
  if (error) return "cannot make " + to.string() + ": " + error.message();
  for (const char* script : {kTaskScript, kMergeScript}) {
    fs::copy_file(from / script, to / script, fs::copy_options::overwrite_existing, error);
    if (error) return "cannot copy " + (from / script).string() + " to " + to.string() + ": " + error.message();
    fs::permissions(to / script,
                    fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read |
                        fs::perms::others_exec,
                    error);
  }
  return std::nullopt;
}

}  // namespace varokin
