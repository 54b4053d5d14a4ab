/*
 * Merges the part folders of one run into the files a single run would have written. PartCheck
 * reads every part, sorts them by task and gathers all faults before anything is written; only a
 * check without faults lets MergeCommand go on to look at the output folder. JoinParts then relies
 * on what was checked: every part holds the same files in the same order, with the same headings.
 * It fills MergedFile objects under temporary names and moves them into place when all of them are
 * closed.
 */
#include "run/sweep/part_merge.h"

#include <fcntl.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <set>

#include "io/descriptor_stream.h"
#include "io/folder_entry.h"
#include "results/data_package.h"
#include "run/sweep/task_part.h"

namespace varokin {

namespace {

namespace fs = std::filesystem;

// At most this many faults are named in the one line; the rest are counted.
constexpr size_t kFaultsNamed = 12;

struct Part {
  fs::path folder;
  PartInfo info;
};

// Puts a folder's path in single quotes, the form in which messages name a part.
std::string Named(const fs::path& folder) { return "'" + folder.string() + "'"; }

// A field that is absent and one that is empty both give an empty string, so callers can't tell
// them apart.
std::string FieldOf(const IdentityFields& run, const std::string& name) {
  for (const auto& [field, value] : run) {
    if (field == name) return value;
  }
  return "";
}

// The first way in which two parts are not of one run, or nothing.
std::optional<std::string> Difference(const Part& a, const Part& b) {
  auto named = [&](const std::string& what, const std::string& inA, const std::string& inB) {
    return Named(a.folder) + " and " + Named(b.folder) + " are parts of different runs: they differ in " + what + " (" +
           (inA.empty() ? "none" : inA) + " in the first, " + (inB.empty() ? "none" : inB) + " in the second)";
  };
  // The fields are looked up by name, so two parts that name them in another order still count as
  // one run.
  std::map<std::string, std::string> other(b.info.run.begin(), b.info.run.end());
  for (const auto& [name, value] : a.info.run) {
    std::string what = name;
    std::replace(what.begin(), what.end(), '_', ' ');
    const auto found = other.find(name);
    if (found == other.end()) return named("the " + what, value, "");
    if (found->second != value) return named("the " + what, value, found->second);
  }
  // Every field of a was found in b with the same value, so a different count means that b names
  // something a does not.
  if (a.info.run.size() != b.info.run.size()) return named("what names the run", "", "");
  if (a.info.tasks != b.info.tasks)
    return named("the number of tasks", std::to_string(a.info.tasks), std::to_string(b.info.tasks));
  return std::nullopt;
}

// The set and replicate of task `task` in the run's numbering (set-major
// over the chosen sets), or nothing when the run has no such task.
std::optional<std::pair<int32_t, int32_t>> PlaceOf(const IdentityFields& run, int32_t task) {
  // Sets change slowest: with replicates 3 and sets "2,5,7", task 5 has index 4 / 3 = 1 and
  // replicate 4 % 3 + 1 = 2, which is set 5, replicate 2. Task 10 has index 3, past the three
  // sets, and gives nothing. With sets "all" the index itself gives the set, counted from 1, and
  // no upper end is checked here.
  int32_t replicates = 0;
  try {
    replicates = std::stoi(FieldOf(run, "replicates"));
  } catch (const std::exception&) {
    return std::nullopt;
  }
  if (replicates < 1) return std::nullopt;
  const int32_t index = (task - 1) / replicates;
  const int32_t replicate = (task - 1) % replicates + 1;
  const std::string sets = FieldOf(run, "sets");
  if (sets == "all") return std::pair{index + 1, replicate};
  std::vector<int32_t> numbers;
  // The loop also runs with at equal to the size, so an empty list or a comma at the end leaves an
  // empty item, which stoi refuses, and the function returns nothing.
  for (size_t at = 0; at <= sets.size();) {
    const size_t comma = std::min(sets.find(',', at), sets.size());
    try {
      numbers.push_back(std::stoi(sets.substr(at, comma - at)));
    } catch (const std::exception&) {
      return std::nullopt;
    }
    at = comma + 1;
  }
  if (index >= static_cast<int32_t>(numbers.size())) return std::nullopt;
  return std::pair{numbers[static_cast<size_t>(index)], replicate};
}

// The task a folder is named for ("parts/task-17": 17), to name an
// incomplete folder by its task.
std::optional<int32_t> TaskOfFolderName(const fs::path& folder) {
  // A path written with a slash at its end ("parts/task-17/") has an empty filename, so the name
  // is taken from its parent path.
  const std::string name =
      folder.filename().empty() ? folder.parent_path().filename().string() : folder.filename().string();
  const std::string prefix = "task-";
  // At most nine digits are accepted, so the number stays at or below 999999999 and stoi can't
  // overflow.
  if (name.rfind(prefix, 0) != 0 || name.size() == prefix.size() || name.size() > prefix.size() + 9)
    return std::nullopt;
  if (name.find_first_not_of("0123456789", prefix.size()) != std::string::npos) return std::nullopt;
  return std::stoi(name.substr(prefix.size()));
}

// Every fault of the parts, found before anything is written.
class PartCheck {
 public:
  // Reading comes first, then the sort, then the checks: the part with the lowest task becomes the
  // one that the others are compared with. parts_ must not change after the sort, because the
  // checks compare and keep addresses of its elements.
  explicit PartCheck(const std::vector<std::string>& folders) {
    for (const std::string& folder : folders) Read(folder);
    std::stable_sort(parts_.begin(), parts_.end(),
                     [](const Part& a, const Part& b) { return a.info.task < b.info.task; });
    // Without a complete part there is nothing to compare with. At least one fault is left behind
    // in this case, so a check without faults means that Parts() has a first element.
    if (parts_.empty()) {
      if (faults_.empty()) faults_.push_back("no part folder was named");
      return;
    }
    for (const Part& part : parts_) CheckPart(part);
    CheckTasks();
  }

  const std::vector<Part>& Parts() const { return parts_; }
  // The faults in one line, or empty.
  std::string Faults() const {
    // With 15 faults, the first 12 are written out and the line ends in "and 3 faults more".
    std::string line;
    for (size_t i = 0; i < faults_.size() && i < kFaultsNamed; ++i) line += (i == 0 ? "" : "; ") + faults_[i];
    if (faults_.size() > kFaultsNamed)
      line += "; and " + std::to_string(faults_.size() - kFaultsNamed) + " faults more";
    return line;
  }

 private:
  // Sorts a folder into one of three lists: an existing directory without a part.json is
  // incomplete, a part.json that can't be used is a fault, and the rest are parts. A path that
  // does not exist is not taken as incomplete; it goes on to ReadPartInfo.
  void Read(const fs::path& folder) {
    std::error_code error;
    if (!fs::exists(folder / kPartInfoName, error) && fs::is_directory(folder, error)) {
      // Begun but not complete: named with the others at the end.
      incomplete_.push_back(folder);
      return;
    }
    Checked<PartInfo> info = ReadPartInfo(folder);
    if (!info) {
      faults_.push_back(info.Problem().Message());
      return;
    }
    parts_.push_back({folder, std::move(*info)});
  }

  // Compares one part with the first and adds what it finds to the faults. A part of another run,
  // or with other files, is left at that fault, since the checks after it would compare things
  // that do not belong together. A wrong set or replicate does not stop the file checks.
  void CheckPart(const Part& part) {
    const Part& first = parts_.front();
    if (std::optional<std::string> difference = Difference(first, part)) {
      faults_.push_back(*difference);
      return;
    }
    const PartInfo& info = part.info;
    const std::optional<std::pair<int32_t, int32_t>> place = PlaceOf(info.run, info.task);
    if (!place) {
      faults_.push_back(Named(part.folder) + " names task " + std::to_string(info.task) +
                        ", which the run's sets and replicates do not number");
    } else if (place->first != info.set || place->second != info.replicate) {
      faults_.push_back(Named(part.folder) + " names task " + std::to_string(info.task) + " as set " +
                        std::to_string(info.set) + ", replicate " + std::to_string(info.replicate) +
                        "; in the run's numbering task " + std::to_string(info.task) + " is set " +
                        std::to_string(place->first) + ", replicate " + std::to_string(place->second));
    }
    // The order of the names counts as well as the names: the loop below and JoinParts pair the
    // files of two parts by their index.
    std::vector<std::string> names, firstNames;
    for (const PartFile& file : info.files) names.push_back(file.name);
    for (const PartFile& file : first.info.files) firstNames.push_back(file.name);
    if (names != firstNames) {
      faults_.push_back(Named(part.folder) + " does not hold the files " + Named(first.folder) + " holds");
      return;
    }
    for (size_t i = 0; i < info.files.size(); ++i) {
      const PartFile& file = info.files[i];
      if (std::optional<FileProblem> problem = CheckPartFile(part.folder, file)) {
        faults_.push_back(problem->Message());
        // The first part is checked before the others, so this set is complete when they come. A
        // file that is broken there is no model for headings, and the others are not blamed for
        // differing from it.
        if (&part == &first) firstBroken_.insert(i);
        continue;
      }
      if (&part == &first || firstBroken_.count(i) != 0) continue;
      const PartFile& model = first.info.files[i];
      // The heading field is a length in bytes from the start of the file, and the headings must
      // agree byte for byte, because the merged file takes only the first part's. Headings that
      // can't be read count as different.
      const std::optional<std::string> headings = ReadFileBytes(part.folder / file.name, 0, file.heading);
      const std::optional<std::string> expected = ReadFileBytes(first.folder / model.name, 0, model.heading);
      if (!headings || !expected || *headings != *expected)
        faults_.push_back("the headings of " + (part.folder / file.name).string() + " are not those of " +
                          (first.folder / model.name).string());
    }
  }

  // Looks at the parts as a whole: no task twice, no part that copies another, and every task from
  // 1 to the run's number present. The task count comes from the first part.
  void CheckTasks() {
    std::map<int32_t, const Part*> byTask;
    std::map<std::string, const Part*> byContents;
    for (const Part& part : parts_) {
      const auto [at, fresh] = byTask.emplace(part.info.task, &part);
      if (!fresh)
        faults_.push_back("task " + std::to_string(part.info.task) + " is in two parts: " + Named(at->second->folder) +
                          " and " + Named(part.folder));
      // The key joins the checksum and name of each file, so two parts share it only when all
      // their files match. A part whose task was already found twice is not reported a second time
      // as a copy.
      std::string contents;
      for (const PartFile& file : part.info.files) contents += file.sha256 + file.name + ";";
      const auto [same, first] = byContents.emplace(contents, &part);
      if (!first && fresh)
        faults_.push_back(Named(part.folder) + " (task " + std::to_string(part.info.task) +
                          ") holds the very files of " + Named(same->second->folder) + " (task " +
                          std::to_string(same->second->info.task) + "): a copy of another task's part");
    }
    const int32_t tasks = parts_.front().info.tasks;
    std::vector<int32_t> incomplete;
    std::vector<std::string> unnamed;
    std::set<int32_t> begun;
    for (const fs::path& folder : incomplete_) {
      const std::optional<int32_t> task = TaskOfFolderName(folder);
      // A folder begun but not complete is reported by its task number only when that number lies
      // in the run and no complete part has it. Otherwise it is reported by its path, and it is a
      // fault even if its task is complete elsewhere.
      if (task && *task >= 1 && *task <= tasks && byTask.count(*task) == 0) {
        incomplete.push_back(*task);
        begun.insert(*task);
      } else {
        unnamed.push_back(Named(folder));
      }
    }
    std::sort(incomplete.begin(), incomplete.end());
    // Two begun folders of the same task name it once.
    incomplete.erase(std::unique(incomplete.begin(), incomplete.end()), incomplete.end());
    std::vector<int32_t> missing;
    for (int32_t task = 1; task <= tasks; ++task) {
      // Begun tasks are kept out of the missing ones: in a run of 6 tasks with parts 1, 2 and 5
      // and a begun task-3, task 3 is incomplete and tasks 4 and 6 are missing.
      if (byTask.count(task) == 0 && begun.count(task) == 0) missing.push_back(task);
    }
    if (!incomplete.empty())
      faults_.push_back("incomplete (begun, no " + std::string(kPartInfoName) +
                        "): " + (incomplete.size() == 1 ? "task " : "tasks ") + NumberRanges(incomplete));
    for (const std::string& folder : unnamed)
      faults_.push_back(folder + " is no complete part folder (it has no " + std::string(kPartInfoName) + ")");
    if (!missing.empty())
      faults_.push_back("the run has " + std::to_string(tasks) + " tasks; missing " +
                        (missing.size() == 1 ? "task " : "tasks ") + NumberRanges(missing));
  }

  std::vector<Part> parts_;
  std::vector<fs::path> incomplete_;
  std::vector<std::string> faults_;
  std::set<size_t> firstBroken_;  // the first part's files that are not as its part.json names them
};

// Why --out may not take the merged files, or nothing.
std::optional<std::string> OutProblem(const std::vector<Part>& parts, const fs::path& outDir, bool force) {
  // A folder that does not exist yet is accepted. The force flag lifts only the last test, for
  // files already there; a path that is no directory, or that is one of the parts, is refused with
  // it too.
  std::error_code error;
  if (!fs::exists(outDir, error)) return std::nullopt;
  if (!fs::is_directory(outDir, error)) return "--out '" + outDir.string() + "' is not a directory";
  for (const Part& part : parts) {
    if (fs::equivalent(part.folder, outDir, error))
      return "--out '" + outDir.string() + "' is one of the parts; merge into another folder";
  }
  if (!force && fs::directory_iterator(outDir, error) != fs::directory_iterator())
    return "--out '" + outDir.string() +
           "' already holds files; merge into a new or empty folder, or add --force to overwrite them";
  return std::nullopt;
}

// A file of the merged run, written beside its place under a name of its
// own (no symbolic link followed, made exclusively) and moved there once
// every file is written, so that a merge that fails leaves --out as it was.
class MergedFile {
 public:
  // Opens the temporary file, or throws. The leftover must be removed first, because O_EXCL
  // refuses a name that already exists. An error in creating the folder is not reported here; it
  // shows when the open fails.
  MergedFile(const fs::path& folder, const std::string& name)
      : folder_(folder), name_(name), temporary_(name + ".merging") {
    std::error_code error;
    fs::create_directories(folder_, error);
    errno = 0;
    RemoveBelow(folder_, temporary_);  // left by a merge that was killed
    const int fd = OpenBelow(folder_, temporary_, O_WRONLY | O_CREAT | O_EXCL, 0666, true);
    if (fd >= 0) stream_.Attach(fd, std::ios::out);
    // A failed open is turned into a stream error, so that Check reports it like a failed write.
    if (!stream_.IsOpen()) stream_.setstate(std::ios::badbit);
    Check();
  }
  // A file that was never placed takes its temporary file with it, so an exception anywhere in
  // JoinParts clears away every file begun so far.
  ~MergedFile() {
    if (!placed_) RemoveBelow(folder_, temporary_);
  }
  MergedFile(const MergedFile&) = delete;
  MergedFile& operator=(const MergedFile&) = delete;

  void Write(const std::string& text) {
    stream_ << text;
    Check();
  }
  // Appends the bytes of `source` from `offset` on.
  void Append(const fs::path& source, uintmax_t offset) {
    std::ifstream in(source, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(offset));
    if (!in) throw Failure("cannot read " + source.string());
    std::array<char, 1 << 16> buffer{};
    while (in) {
      // Copies in blocks of 65536 bytes: 150000 bytes go as 65536, 65536 and 18928. The last,
      // short read sets both eof and fail, so gcount tells how much to write, and after the loop
      // only bad() means a read error.
      in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
      stream_.write(buffer.data(), in.gcount());
      Check();
    }
    if (in.bad()) throw Failure("cannot read " + source.string());
  }
  // Bytes still in the buffer may fail to be written only now, so a file must be closed, and
  // checked, before it is placed.
  void Close() {
    if (!stream_.Close()) stream_.setstate(std::ios::badbit);
    Check();
  }
  // The rename stays within one folder and replaces a file of that name. Setting placed_
  // afterwards tells the destructor that the temporary name is gone.
  void Place() {
    std::error_code error;
    fs::rename(folder_ / temporary_, folder_ / name_, error);
    if (error) throw Failure("cannot write " + (folder_ / name_).string() + ": " + error.message());
    placed_ = true;
  }

 private:
  void Check() {
    if (!stream_) throw Failure("cannot write " + (folder_ / name_).string() + ": " + ErrorText(errno));
  }
  fs::path folder_;
  std::string name_, temporary_;
  DescriptorStream stream_;
  bool placed_ = false;
};

// The names the merge writes below its folder: the tables' folder (when
// there are tables) and every file of the parts.
std::vector<std::string> MergedNames(const std::vector<PartFile>& files) {
  // The tables' folder is listed beside its files because a link in its place would lead all of
  // them elsewhere.
  std::vector<std::string> names;
  if (std::any_of(files.begin(), files.end(), [](const PartFile& file) { return InTablesFolder(file.name); }))
    names.emplace_back(kTablesFolder);
  for (const PartFile& file : files) names.push_back(file.name);
  return names;
}

// Every file of the first part: its headings, then each task's lines in task
// order; with the tables, their datapackage.json, naming the run the parts
// are of as every route's does. A file that cannot be written is a Failure.
void JoinParts(const std::vector<Part>& parts, const fs::path& outDir) {
  const std::vector<PartFile>& files = parts.front().info.files;
  std::vector<std::unique_ptr<MergedFile>> merged;
  for (size_t i = 0; i < files.size(); ++i) {
    merged.push_back(std::make_unique<MergedFile>(outDir, files[i].name));
    const std::optional<std::string> headings =
        ReadFileBytes(parts.front().folder / files[i].name, 0, files[i].heading);
    if (!headings) throw Failure("cannot read " + (parts.front().folder / files[i].name).string());
    merged[i]->Write(*headings);
    // Each part is read from the end of its own headings, the first part included, since its
    // headings were written just above. Headings of 120 bytes mean that copying starts at byte
    // 120. The parts are already sorted, which puts the lines in task order.
    for (const Part& part : parts) merged[i]->Append(part.folder / part.info.files[i].name, part.info.files[i].heading);
  }
  if (FieldOf(parts.front().info.run, "tables") == "yes") {
    merged.push_back(std::make_unique<MergedFile>(outDir, std::string(kTablesFolder) + "/" + kDataPackageName));
    merged.back()->Write(DataPackageText(parts.front().info.run));
  }
  // All files are closed before the first is moved, so an error in writing any of them comes while
  // the old files are still in place.
  for (const std::unique_ptr<MergedFile>& file : merged) file->Close();
  for (const std::unique_ptr<MergedFile>& file : merged) file->Place();
}

}  // namespace

// Writes runs of consecutive numbers as ranges: 1, 2, 3, 5, 7, 8 with "," between them become
// "1-3,5,7-8". The numbers must be in ascending order; a number that is repeated starts a new
// item, and an empty list gives an empty text.
std::string NumberRanges(const std::vector<int32_t>& numbers, const std::string& separator) {
  std::string text;
  for (size_t i = 0; i < numbers.size();) {
    size_t j = i;
    while (j + 1 < numbers.size() && numbers[j + 1] == numbers[j] + 1) ++j;
    text += (text.empty() ? "" : separator) + std::to_string(numbers[i]);
    if (j > i) text += "-" + std::to_string(numbers[j]);
    i = j + 1;
  }
  return text;
}

// Returns 0 when the files are merged, 1 when reading or writing failed during the merge, and 2
// when the parts or the output folder were refused before it began.
int MergeCommand(const std::vector<std::string>& folders, const std::string& outDir, bool force, std::ostream& out,
                 std::ostream& err) {
  const PartCheck check(folders);
  if (const std::string faults = check.Faults(); !faults.empty()) {
    err << "varokin merge: " << faults << " (nothing was written)\n";
    return 2;
  }
  const std::vector<Part>& parts = check.Parts();
  // Links are looked for whether or not force is given, so overwriting never reaches through one
  // that is found here.
  for (const std::string& name : MergedNames(parts.front().info.files)) {
    if (EntryBelow(outDir, name) == EntryKind::link) {
      err << "varokin merge: --out '" << outDir << "' holds a symbolic link named " << name
          << " where the merge writes, and a merge writes nothing through a link; remove it\n";
      return 2;
    }
  }
  if (const std::optional<std::string> problem = OutProblem(parts, outDir, force)) {
    err << "varokin merge: " << *problem << "\n";
    return 2;
  }
  try {
    JoinParts(parts, outDir);
  } catch (const Failure& failure) {
    err << "varokin merge: " << failure.Message() << " (--out was left as it was)\n";
    return 1;
  }
  // The merged files go to out one to a line, but the tables are named once, by their folder,
  // after the others.
  bool tables = false;
  for (const PartFile& file : parts.front().info.files) {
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
