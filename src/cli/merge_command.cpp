/*
 * Joins the folders that the tasks of one run wrote into a single output folder. MergeCommand
 * first lets ReadWholeRun read every part and prove that together they make one complete run, so
 * no output is opened for a set of parts that does not fit. It then goes through the files listed
 * by the first part and appends each part's lines in the task order that ReadWholeRun set up.
 * Problems with the parts give status 2, failed writes status 1.
 */
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>

#include "cli/commands.h"
#include "run/sweep/task_part.h"

namespace varokin {

namespace {

namespace fs = std::filesystem;

struct Part {
  fs::path folder;
  PartInfo info;
};

// "4, 7-9" for the numbers 4, 7, 8, 9 (ascending).
std::string NumberRanges(const std::vector<int32_t>& numbers) {
  std::string text;
  // Here i is the start of a stretch of consecutive numbers and j its last index. For 4, 7, 8, 9
  // the first pass writes "4"; the second starts at 7, moves j on to 9 and adds ", 7-9".
  for (size_t i = 0; i < numbers.size();) {
    size_t j = i;
    while (j + 1 < numbers.size() && numbers[j + 1] == numbers[j] + 1) ++j;
    text += (text.empty() ? "" : ", ") + std::to_string(numbers[i]);
    if (j > i) text += "-" + std::to_string(numbers[j]);
    i = j + 1;
  }
  return text;
}

// The first way in which two parts are not of one run, or nothing.
std::optional<std::string> Difference(const Part& a, const Part& b) {
  auto named = [&](const std::string& what, const std::string& inA, const std::string& inB) {
    return "'" + a.folder.string() + "' and '" + b.folder.string() + "' are parts of different runs: " + what + " is " +
           (inA.empty() ? "none" : inA) + " in the first, " + (inB.empty() ? "none" : inB) + " in the second";
  };
  // Looked up by name, so the two parts may list their entries in a different order.
  std::map<std::string, std::string> other(b.info.run.begin(), b.info.run.end());
  for (const auto& [name, value] : a.info.run) {
    std::string what = name;
    std::replace(what.begin(), what.end(), '_', ' ');
    const auto found = other.find(name);
    if (found == other.end()) return named("the " + what, value, "");
    if (found->second != value) return named("the " + what, value, found->second);
  }
  if (a.info.run.size() != b.info.run.size()) return named("what names the run", "", "");
  if (a.info.tasks != b.info.tasks)
    return named("the number of tasks", std::to_string(a.info.tasks), std::to_string(b.info.tasks));
  return std::nullopt;
}

// Reads every part and checks that they are the whole of one run, each task
// once; the parts in task order, or nothing with the problem in `problem`.
std::optional<std::vector<Part>> ReadWholeRun(const std::vector<std::string>& folders, std::string& problem) {
  std::vector<Part> parts;
  for (const std::string& folder : folders) {
    std::optional<PartInfo> info = ReadPartInfo(folder, problem);
    if (!info) return std::nullopt;
    parts.push_back({folder, std::move(*info)});
  }
  // Comparing each part with the first is enough, since parts equal to the first are equal to each
  // other.
  for (const Part& part : parts) {
    if (std::optional<std::string> difference = Difference(parts.front(), part)) {
      problem = *difference;
      return std::nullopt;
    }
  }
  // Sorting puts equal task numbers side by side for the check below, and fixes the order in which
  // the lines are merged.
  std::sort(parts.begin(), parts.end(), [](const Part& a, const Part& b) { return a.info.task < b.info.task; });
  for (size_t i = 1; i < parts.size(); ++i) {
    if (parts[i].info.task == parts[i - 1].info.task) {
      problem = "task " + std::to_string(parts[i].info.task) + " is in two parts: '" + parts[i - 1].folder.string() +
                "' and '" + parts[i].folder.string() + "'";
      return std::nullopt;
    }
  }
  const int32_t tasks = parts.front().info.tasks;
  std::vector<int32_t> missing;
  // Walks the sorted parts alongside the task numbers: with 4 tasks and parts 1 and 3, tasks 2 and
  // 4 are missing. This needs the duplicate check above, as a second part of one task would hold
  // the index back and make every later task look missing.
  size_t at = 0;
  for (int32_t task = 1; task <= tasks; ++task) {
    if (at < parts.size() && parts[at].info.task == task) {
      ++at;
    } else {
      missing.push_back(task);
    }
  }
  if (!missing.empty()) {
    problem = "the run has " + std::to_string(tasks) + " tasks; missing " + (missing.size() == 1 ? "task " : "tasks ") +
              NumberRanges(missing);
    return std::nullopt;
  }
  return parts;
}

}  // namespace

int MergeCommand(const std::vector<std::string>& folders, const std::string& outDir, std::ostream& out,
                 std::ostream& err) {
  std::string problem;
  const std::optional<std::vector<Part>> parts = ReadWholeRun(folders, problem);
  if (!parts) {
    err << "varokin merge: " << problem << "\n";
    return 2;
  }
  // Opening an output file truncates it, so merging into a part would wipe its lines before they
  // are read. The comparison is of the folders themselves, not their spelling; an output folder
  // that does not exist yet passes.
  for (const Part& part : *parts) {
    std::error_code error;
    if (fs::equivalent(part.folder, outDir, error)) {
      err << "varokin merge: --out '" << outDir << "' is one of the parts; merge into another folder\n";
      return 2;
    }
  }
  // Every file: the first part's headings, then each task's lines in order.
  std::vector<std::string> written;
  for (const PartFile& file : parts->front().info.files) {
    const fs::path path = fs::path(outDir) / file.name;
    std::error_code error;
    // An error here is not looked at, because the stream below then fails to open and reports it.
    fs::create_directories(path.parent_path(), error);
    // Cleared so that the message does not show the reason of some earlier, unrelated error.
    errno = 0;
    std::ofstream stream(path, std::ios::out | std::ios::trunc | std::ios::binary);
    auto failed = [&] {
      err << "varokin merge: cannot write " << path.string() << ": " << std::strerror(errno) << "\n";
      return 1;
    };
    if (!stream) return failed();
    for (const Part& part : *parts) {
      // Matched by name, as a part may list its files in another order.
      const auto entry = std::find_if(part.info.files.begin(), part.info.files.end(),
                                      [&](const PartFile& f) { return f.name == file.name; });
      std::string headings, lines;
      if (entry == part.info.files.end()) {
        err << "varokin merge: '" << part.folder.string() << "' has no " << file.name << "\n";
        return 2;
      }
      if (!ReadPartFile(part.folder, *entry, headings, lines, problem)) {
        err << "varokin merge: " << problem << "\n";
        return 2;
      }
      if (&part == &parts->front()) stream << headings;
      stream << lines;
      if (!stream) return failed();
    }
    // Forces out buffered text so that a late write error, such as a full disk, is seen here and
    // not lost when the stream closes.
    stream.flush();
    if (!stream) return failed();
    if (file.name.rfind("tables/", 0) != 0) written.push_back(path.string());
  }
  for (const std::string& name : written) out << name << "\n";
  // Fewer names than files means that some were tables, which are named together by their folder.
  if (written.size() < parts->front().info.files.size()) out << (fs::path(outDir) / "tables").string() << "\n";
  return 0;
}

}  // namespace varokin
