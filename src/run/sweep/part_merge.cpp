#include "run/sweep/part_merge.h"

#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <map>
#include <memory>

#include "io/descriptor_stream.h"
#include "io/folder_entry.h"
#include "run/sweep/part_lines.h"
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
    return "'" + a.folder.string() + "' and '" + b.folder.string() + "' are parts of different runs: they differ in " +
           what + " (" + (inA.empty() ? "none" : inA) + " in the first, " + (inB.empty() ? "none" : inB) +
           " in the second)";
  };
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
// once: the parts in task order, or the problem.
Checked<std::vector<Part>> ReadWholeRun(const std::vector<std::string>& folders) {
  std::vector<Part> parts;
  for (const std::string& folder : folders) {
    Checked<PartInfo> info = ReadPartInfo(folder);
    if (!info) return info.Problem();
    parts.push_back({folder, std::move(*info)});
  }
  for (const Part& part : parts) {
    if (std::optional<std::string> difference = Difference(parts.front(), part)) return FileProblem(*difference);
  }
  std::sort(parts.begin(), parts.end(), [](const Part& a, const Part& b) { return a.info.task < b.info.task; });
  for (size_t i = 1; i < parts.size(); ++i) {
    if (parts[i].info.task == parts[i - 1].info.task)
      return FileProblem("task " + std::to_string(parts[i].info.task) + " is in two parts: '" +
                         parts[i - 1].folder.string() + "' and '" + parts[i].folder.string() + "'");
  }
  const int32_t tasks = parts.front().info.tasks;
  std::vector<int32_t> missing;
  size_t at = 0;
  for (int32_t task = 1; task <= tasks; ++task) {
    if (at < parts.size() && parts[at].info.task == task) {
      ++at;
    } else {
      missing.push_back(task);
    }
  }
  if (!missing.empty())
    return FileProblem("the run has " + std::to_string(tasks) + " tasks; missing " +
                       (missing.size() == 1 ? "task " : "tasks ") + NumberRanges(missing));
  return parts;
}

// A file of the merged run, made afresh in the result folder under its own
// name, no symbolic link followed.
class MergedFile {
 public:
  MergedFile(const fs::path& folder, const std::string& name) : path_(folder / name) {
    std::error_code error;
    fs::create_directories(folder, error);
    errno = 0;
    const int fd = OpenBelow(folder, name, O_WRONLY | O_CREAT | O_TRUNC, 0666, true);
    if (fd >= 0) stream_.Attach(fd, std::ios::out);
    if (!stream_.IsOpen()) stream_.setstate(std::ios::badbit);
    Check();
  }
  void Write(const std::string& text) {
    stream_ << text;
    Check();
  }
  void Flush() {
    stream_.flush();
    Check();
  }

 private:
  void Check() {
    if (!stream_) throw Failure("cannot write " + path_.string() + ": " + ErrorText(errno));
  }
  fs::path path_;
  DescriptorStream stream_;
};

// The names the merge writes below its folder: the tables' folder (when
// there are tables) and every file of the parts.
std::vector<std::string> MergedNames(const std::vector<PartFile>& files) {
  std::vector<std::string> names;
  if (std::any_of(files.begin(), files.end(), [](const PartFile& file) { return InTablesFolder(file.name); }))
    names.emplace_back(kTablesFolder);
  for (const PartFile& file : files) names.push_back(file.name);
  return names;
}

// Every file of the first part: its headings, then each task's lines in task
// order. A part that cannot be read is a FileProblem, a file that cannot be
// written a Failure.
void JoinParts(const std::vector<Part>& parts, const std::string& outDir) {
  const std::vector<PartFile>& files = parts.front().info.files;
  std::vector<std::unique_ptr<MergedFile>> merged;
  for (const PartFile& file : files) merged.push_back(std::make_unique<MergedFile>(outDir, file.name));
  for (const Part& part : parts) {
    const PartLines lines(part.folder, part.info, "'" + part.folder.string() + "'");
    for (size_t i = 0; i < files.size(); ++i) {
      if (&part == &parts.front()) merged[i]->Write(lines.HeadingsOf(files[i].name));
      merged[i]->Write(lines.LinesOf(files[i].name));
    }
  }
  for (const std::unique_ptr<MergedFile>& file : merged) file->Flush();
}

}  // namespace

int MergeCommand(const std::vector<std::string>& folders, const std::string& outDir, std::ostream& out,
                 std::ostream& err) {
  const Checked<std::vector<Part>> parts = ReadWholeRun(folders);
  if (!parts) {
    err << "varokin merge: " << parts.Problem().Message() << "\n";
    return 2;
  }
  for (const Part& part : *parts) {
    std::error_code error;
    if (fs::equivalent(part.folder, outDir, error)) {
      err << "varokin merge: --out '" << outDir << "' is one of the parts; merge into another folder\n";
      return 2;
    }
  }
  for (const std::string& name : MergedNames(parts->front().info.files)) {
    if (EntryBelow(outDir, name) == EntryKind::link) {
      err << "varokin merge: --out '" << outDir << "' holds a symbolic link named " << name
          << " where the merge writes, and a merge writes nothing through a link; remove it\n";
      return 2;
    }
  }
  try {
    JoinParts(*parts, outDir);
  } catch (const FileProblem& problem) {
    err << "varokin merge: " << problem.Message() << "\n";
    return 2;
  } catch (const Failure& failure) {
    err << "varokin merge: " << failure.Message() << "\n";
    return 1;
  }
  const std::vector<PartFile>& files = parts->front().info.files;
  bool tables = false;
  for (const PartFile& file : files) {
    if (InTablesFolder(file.name)) {
      tables = true;
    } else {
      out << (fs::path(outDir) / file.name).string() << "\n";
    }
  }
  if (tables) out << (fs::path(outDir) / kTablesFolder).string() << "\n";
  return 0;
}

}  // namespace varokin
