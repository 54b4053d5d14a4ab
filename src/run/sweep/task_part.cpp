/*
 * Turns a finished task's folder into a described part and later judges such a folder against its
 * description. On the writing side CompletePart measures and hashes the files, then hands the
 * filled-in PartInfo to WritePartInfo as its last step, so the presence of part.json marks
 * completion. On the reading side ReadPartInfo accepts only a well-formed description, and
 * StandingOfPart compares it with the current run before checking the files through CheckPartFile.
 * ReadPartFile goes through the same check before it splits a file. The writing functions throw a
 * FileProblem, while the reading ones return it.
 */
#include "run/sweep/task_part.h"

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "io/durable_file.h"
#include "io/file_checksum.h"
#include "io/folder_entry.h"
#include "io/shown_text.h"
#include "io/text_field.h"
#include "results/data_package.h"
#include "results/table_schema.h"
#include "session/output_file_name.h"

namespace varokin {

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// 2: every file with its size and checksum, no datapackage.json.
constexpr int kPartFormat = 2;

std::string YesNoText(bool value) { return value ? "yes" : "no"; }

// A name of a part's file: one of the names a run with the part's ending
// makes (a result file, or a table or datapackage.json in the folder
// "tables"), whatever characters the ending holds; never a path taken from
// the part as it stands.
bool OwnFileName(const std::string& name, const std::string& ending) {
  if (!InTablesFolder(name)) return IsResultFileName(name, Padded(ending, 50));
  // The 1 skips the slash that InTablesFolder has matched, so "tables/sets.csv" leaves "sets.csv".
  // The rest must equal a known name whole, which is why "tables/../x.csv" matches nothing.
  const std::string_view rest = std::string_view(name).substr(std::string_view(kTablesFolder).size() + 1);
  if (rest == kDataPackageName) return true;
  for (const TableSchema& schema : AllTables()) {
    if (rest == std::string(schema.name) + ".csv") return true;
  }
  return false;
}

// Only lowercase digits pass: CheckPartFile compares checksums as plain text, so letter case
// matters.
bool Sha256Text(const std::string& text) {
  return text.size() == 64 && text.find_first_not_of("0123456789abcdef") == std::string::npos;
}

// The part's ending, as its run names it.
std::optional<std::string> EndingOf(const IdentityFields& run) {
  for (const auto& [name, value] : run) {
    if (name == "ending") return value;
  }
  return std::nullopt;
}

// A file's checksum as the part names it; empty without a file.
std::string ChecksumField(const std::string& sha256) { return sha256.empty() ? "" : "sha256:" + sha256; }

}  // namespace

// StandingOfPart compares these fields by position and WritePartInfo uses the names as JSON keys,
// so order and names are part of the format. EndingOf looks up "ending" by name, and ReadPartInfo
// refuses a part without it.
IdentityFields PartIdentity(const RunIdentity& run) {
  return {
      {"program_version", run.version},
      {"parameter_file", ChecksumField(run.paramsSha256)},
      {"seed", std::to_string(run.seed)},
      {"engine", run.engine},
      {"replicates", std::to_string(run.replicates)},
      {"sets", SetsText(run.sets)},
      {"source", std::string(1, run.source)},
      {"distribution_file", ChecksumField(run.distributionSha256)},
      {"body_weights", YesNoText(run.bodyWeights)},
      {"matrix_file", ChecksumField(run.matrixSha256)},
      {"initial", YesNoText(run.initial)},
      {"grid_file", YesNoText(run.gridFile)},
      {"tables", YesNoText(run.tables)},
      {"ending", run.ending},
  };
}

// Takes info by value: sizes and checksums go into this copy and reach the caller only through
// part.json.
void CompletePart(const fs::path& folder, PartInfo info, bool durable) {
  for (PartFile& file : info.files) {
    const fs::path path = folder / file.name;
    if (const int failure = durable ? SyncToDisk(path) : 0; failure != 0)
      throw FileProblem("cannot force " + path.string() + " to the disk: " + ErrorText(failure));
    std::error_code error;
    // A failure here is only noted in error; it is tested below together with the checksum, as
    // both mean the file cannot be read.
    file.bytes = fs::file_size(path, error);
    const std::optional<std::string> sum = FileSha256(path.string());
    if (error || !sum) throw FileProblem("cannot read " + path.string());
    file.sha256 = *sum;
  }
  // Syncing a file does not by itself make its directory entry durable, so the folders are synced
  // too, and before part.json is written. A part without tables has no such subfolder and skips
  // it.
  for (const fs::path& sub : {folder, folder / kTablesFolder}) {
    std::error_code error;
    if (!durable || !fs::is_directory(sub, error)) continue;
    if (const int failure = SyncToDisk(sub); failure != 0)
      throw FileProblem("cannot force the folder " + sub.string() + " to the disk: " + ErrorText(failure));
  }
  WritePartInfo(folder, info);
}

void WritePartInfo(const fs::path& folder, const PartInfo& info) {
  Json run = Json::object();
  for (const auto& [name, value] : info.run) run[name] = value;
  Json files = Json::array();
  for (const PartFile& file : info.files) {
    // A list of pairs that each begin with a string becomes a JSON object, so each file is one
    // object with four named fields.
    files.push_back(
        {{"name", file.name}, {"heading_bytes", file.heading}, {"bytes", file.bytes}, {"sha256", file.sha256}});
  }
  const Json part = {
      {"varokin_part", kPartFormat}, {"run", run},    {"task", info.task}, {"tasks", info.tasks}, {"set", info.set},
      {"replicate", info.replicate}, {"files", files}};
  const fs::path path = folder / kPartInfoName;
  if (const int failure = ReplaceFileDurably(path, part.dump(2) + '\n'); failure != 0)
    throw FileProblem("cannot write " + path.string() + ": " + ErrorText(failure));
}

void RemovePartInfo(const fs::path& folder) {
  const fs::path path = folder / kPartInfoName;
  std::error_code error;
  // Removing a file that is not there sets no error, so a folder without part.json passes quietly.
  fs::remove(path, error);
  if (error) throw FileProblem("cannot remove " + path.string() + ": " + error.message());
}

Checked<PartInfo> ReadPartInfo(const fs::path& folder) {
  const fs::path path = folder / kPartInfoName;
  std::ifstream in(path, std::ios::binary);
  if (!in) return FileProblem("'" + folder.string() + "' is no complete part folder (it has no " + kPartInfoName + ")");
  std::stringstream text;
  text << in.rdbuf();
  // With false as the third argument, a syntax error yields a discarded value instead of an
  // exception.
  const Json part = Json::parse(text.str(), nullptr, false);
  auto broken = [&](const std::string& what) {
    return FileProblem(path.string() + " is not a part's description: " + what);
  };
  if (part.is_discarded() || !part.is_object()) return broken("not JSON");
  // The contains test must come first: operator[] on a const object may not be used with a missing
  // key.
  if (!part.contains("varokin_part") || part["varokin_part"] != kPartFormat)
    return broken("not of a part format this program reads");
  PartInfo info;
  // at() and get() throw for a missing field or a wrong type, and the one handler below turns
  // either into a returned problem.
  try {
    for (const auto& [name, value] : part.at("run").items()) info.run.emplace_back(name, value.get<std::string>());
    info.task = part.at("task").get<int32_t>();
    info.tasks = part.at("tasks").get<int32_t>();
    info.set = part.at("set").get<int32_t>();
    info.replicate = part.at("replicate").get<int32_t>();
    // The ending is needed before the files are read, since OwnFileName judges each name by it.
    const std::optional<std::string> ending = EndingOf(info.run);
    if (!ending) return broken("it names no ending of the run's result files");
    if (const std::optional<std::string> problem = EndingProblem(*ending)) return broken(*problem);
    for (const Json& file : part.at("files")) {
      PartFile entry{file.at("name").get<std::string>(), file.at("heading_bytes").get<uintmax_t>(),
                     file.at("bytes").get<uintmax_t>(), file.at("sha256").get<std::string>()};
      if (!OwnFileName(entry.name, *ending))
        return broken("'" + ShownText(entry.name) + "' is not the name of one of the run's files");
      if (!Sha256Text(entry.sha256)) return broken("the checksum of " + entry.name + " is not a SHA-256 checksum");
      // Equal sizes are allowed: that is a file with headings and no lines.
      if (entry.heading > entry.bytes) return broken("the headings of " + entry.name + " are longer than the file");
      info.files.push_back(entry);
    }
  } catch (const Json::exception&) {
    return broken("a field is missing or of the wrong kind");
  }
  if (info.tasks < 1 || info.task < 1 || info.task > info.tasks)
    return broken("task " + std::to_string(info.task) + " of " + std::to_string(info.tasks));
  return info;
}

PartStanding StandingOfPart(const fs::path& folder, const IdentityFields& run, int32_t task, int32_t tasks) {
  using Kind = PartStanding::Kind;
  std::error_code error;
  // The default PartStanding has kind none, which is also the answer when exists itself fails.
  if (!fs::exists(folder / kPartInfoName, error)) return {};
  const Checked<PartInfo> info = ReadPartInfo(folder);
  if (!info) return {Kind::other, info.Problem().Message()};
  for (size_t i = 0; i < run.size(); ++i) {
    const auto& [name, now] = run[i];
    // A field that is absent, or has another name at this position, counts as "none". With seed 7
    // in the part and 8 in this run, the reason reads "the seed is 7 there, 8 now".
    const std::string there = i < info->run.size() && info->run[i].first == name ? info->run[i].second : "none";
    if (there == now) continue;
    std::string what = name;
    for (char& c : what) c = c == '_' ? ' ' : c;
    return {Kind::other, "the " + what + " is " + (there.empty() ? "none" : there) + " there, " +
                             (now.empty() ? "none" : now) + " now"};
  }
  // The loop covers only this run's fields, so extra ones at the end of the part's list show up
  // here.
  if (info->run.size() != run.size()) return {Kind::other, "what names the run differs"};
  if (info->task != task || info->tasks != tasks)
    return {Kind::other, "it holds task " + std::to_string(info->task) + " of " + std::to_string(info->tasks) +
                             ", not task " + std::to_string(task) + " of " + std::to_string(tasks)};
  // Hashing reads each file whole, so it comes after the comparisons that need only part.json. The
  // first file that fails decides the reason.
  for (const PartFile& file : info->files) {
    if (std::optional<FileProblem> problem = CheckPartFile(folder, file)) return {Kind::incomplete, problem->Message()};
  }
  return {Kind::complete, ""};
}

std::optional<FileProblem> CheckPartFile(const fs::path& folder, const PartFile& file) {
  const fs::path path = folder / file.name;
  std::error_code error;
  const uintmax_t bytes = fs::file_size(path, error);
  if (error) return FileProblem("cannot read " + path.string());
  // Comparing sizes first tells a truncated file apart without hashing it.
  if (bytes != file.bytes)
    return FileProblem(path.string() + " holds " + std::to_string(bytes) + " bytes, not the " +
                       std::to_string(file.bytes) + " its " + kPartInfoName + " names");
  const std::optional<std::string> sum = FileSha256(path.string());
  if (!sum) return FileProblem("cannot read " + path.string());
  if (*sum != file.sha256)
    return FileProblem(path.string() + " is not the file its " + kPartInfoName +
                       " names (its SHA-256 checksum differs): it changed after its task completed");
  return std::nullopt;
}

Checked<PartText> ReadPartFile(const fs::path& folder, const PartFile& file) {
  if (std::optional<FileProblem> problem = CheckPartFile(folder, file)) return *problem;
  const fs::path path = folder / file.name;
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  if (in) text << in.rdbuf();
  // An empty file sets the fail bit on text, not on in, so it is not taken for a read failure.
  if (!in) return FileProblem("cannot read " + path.string());
  std::string all = text.str();
  // The file is opened anew after its check, so its length is tested again: substr throws when the
  // start lies past the end. With 120 heading bytes in a 500-byte file, the pieces hold 120 and
  // 380 bytes.
  if (all.size() < file.heading) return FileProblem(path.string() + " is shorter than its headings");
  return PartText{all.substr(0, file.heading), all.substr(file.heading)};
}

// Unlike ReadPartFile, this compares no checksum. The buffer is allocated in full before reading,
// so bytes should be a size already known to be plausible.
std::optional<std::string> ReadFileBytes(const fs::path& path, uintmax_t offset, uintmax_t bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  in.seekg(static_cast<std::streamoff>(offset));
  std::string text(bytes, '\0');
  in.read(text.data(), static_cast<std::streamsize>(bytes));
  // A short read gives nothing rather than a partial text: 20 bytes from offset 90 of a 100-byte
  // file reads 10 and is refused.
  if (static_cast<uintmax_t>(in.gcount()) != bytes) return std::nullopt;
  return text;
}

}  // namespace varokin
