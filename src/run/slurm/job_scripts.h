// The job scripts of the cluster route (sweep-task.sh, sweep-merge.sh):
// where the program finds them (installed beside it under
// share/varokin/slurm, or in the source tree it was built from), and the
// copies a submission keeps in its parts folder, which its resubmissions
// use.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace varokin {

inline constexpr const char* kTaskScript = "sweep-task.sh";
inline constexpr const char* kMergeScript = "sweep-merge.sh";

// The folder that holds both scripts: VAROKIN_SLURM_SCRIPTS when set, else
// share/varokin/slurm beside the program's bin folder, the install prefix's
// or the source tree's scripts/slurm; nothing when none holds them.
std::optional<std::filesystem::path> JobScriptsFolder();

// The program's own file, absolute (what the jobs run).
std::filesystem::path ProgramFile();

// Copies both scripts from `from` into `to` (made when missing),
// executable; a problem in words, or nothing.
std::optional<std::string> CopyJobScripts(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace varokin
