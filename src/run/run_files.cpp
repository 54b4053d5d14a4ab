/*
 * Keeps the files of a result folder in step with the tasks that have completed. Once the files
 * are open, each completed task is flushed, entered in the journal and its file lengths
 * remembered, so that CutToCompleteSets can take a stopped task's lines off again. Two kinds of
 * name are in use: ResultFileNames gives paths that include the result folder, which are the keys
 * of completeSizes_, while the journal, the part lists and AppendPart use names below that folder.
 */
#include "run/run_files.h"

#include <filesystem>

#include "io/durable_file.h"
#include "io/folder_entry.h"
#include "io/text_field.h"
#include "report/write_report.h"
#include "results/data_package.h"
#include "results/table_schema.h"
#include "session/end_sequence.h"
#include "session/output_file_name.h"

namespace varokin {

namespace fs = std::filesystem;

// Both options and files are kept by reference, so they must outlive this object. The ending is
// padded to 50 characters before OutputFileName sees it, as StopReason in RunMessages does too, so
// that both arrive at the same file names.
RunFiles::RunFiles(const RunOptions& options, ResultFiles& files)
    : options_(options), ending_(Padded(options.ending, 50)), files_(files) {
  for (ResultFile* file : files_.All()) file->SetDirectory(options.outDir);
}

std::string RunFiles::FileName(const char* stem) const { return OutputFileName(stem, ending_); }

// Builds three lists of different reach: results holds what any run could leave here, journalled
// what this run's options make it write, and own adds to results the folders, the journal and the
// temporary files.
FolderNames RunFiles::Names() const {
  FolderNames names;
  names.scratch = kTasksFolder;
  for (const ResultFileKind& kind : kResultFileKinds) {
    names.results.push_back(FileName(kind.stem));
    // The Grid file only when asked for; the others are opened before the
    // first set.
    if (kind.file != &ResultFiles::grid || options_.gridFile) names.journalled.names.push_back(FileName(kind.stem));
  }
  std::vector<std::string> tables{(fs::path(kTablesFolder) / kDataPackageName).string()};
  for (const TableSchema& schema : AllTables())
    tables.push_back((fs::path(kTablesFolder) / schema.name).string() + ".csv");
  names.results.insert(names.results.end(), tables.begin(), tables.end());
  // With noTables the tables stay in results, though this run writes none, and are left out of
  // journalled.
  if (!options_.noTables) {
    names.journalled.names.insert(names.journalled.names.end(), tables.begin(), tables.end());
    names.journalled.setsTable = (fs::path(kTablesFolder) / SchemaOf(Table::sets).name).string() + ".csv";
  }
  names.results.emplace_back(kReportName);
  names.own = {kTasksFolder, kTablesFolder};
  names.own.insert(names.own.end(), names.results.begin(), names.results.end());
  // The report's name came into own with results, so here it adds its temporary name alone; the
  // journal adds both.
  for (const std::string& file : {std::string(kJournalName), std::string(kReportName)}) {
    if (file != kReportName) names.own.push_back(file);
    names.own.push_back(TemporaryFileName(file));
  }
  // A part folder's description, and the folder of a range's log.
  if (options_.task) names.own.insert(names.own.end(), {kPartInfoName, TemporaryFileName(kPartInfoName)});
  return names;
}

// Closed files are left out, so a caller that means to cut the files later must take this list
// before they close.
std::vector<std::string> RunFiles::ResultFileNames() const {
  std::vector<std::string> names;
  for (const ResultFile* file : files_.All()) {
    if (file->IsOpen()) names.push_back((fs::path(options_.outDir) / FileName(file->Stem().c_str())).string());
  }
  return names;
}

std::vector<std::string> RunFiles::JournalFiles() const {
  std::vector<std::string> files;
  for (const PartFile& file : PartFiles()) files.push_back(file.name);
  return files;
}

std::vector<PartFile> RunFiles::PartFiles() const {
  std::vector<PartFile> files;
  auto add = [&files](const fs::path& path, const std::string& name) {
    std::error_code error;
    const uintmax_t size = fs::file_size(path, error);
    // On failure file_size returns the largest uintmax_t, not 0, so the error is tested before the
    // size is used.
    files.push_back(PartFile{name, error ? 0 : size, 0, ""});
  };
  for (const std::string& name : ResultFileNames()) add(name, fs::path(name).filename().string());
  if (tables_) {
    for (const fs::path& table : tables_->Files()) {
      // A part holds no datapackage.json: it is the same in every part.
      if (options_.task && table.filename() == kDataPackageName) continue;
      add(table, (fs::path(kTablesFolder) / table.filename()).string());
    }
  }
  return files;
}

void RunFiles::OpenTables(EngineKind engine, bool keepContents) {
  // The folder itself, never through a link, before the tables open in it.
  if (const int failure = MakeFolderBelow(options_.outDir, kTablesFolder); failure != 0)
    throw TableWriteFailure((fs::path(options_.outDir) / kTablesFolder).string(), failure);
  tables_.emplace(fs::path(options_.outDir) / kTablesFolder, engine, keepContents, provenance_);
  // The recorder has just been made, so the description is taken out after it; PartFiles leaves
  // the same file out of its list.
  if (options_.task) {
    std::error_code error;
    fs::remove(fs::path(options_.outDir) / kTablesFolder / kDataPackageName, error);
  }
}

void RunFiles::KeepJournal(RunIdentity run, int32_t tasks, std::optional<RunJournal> resumed) {
  journal_.emplace(options_.outDir, std::move(run), tasks, std::move(resumed));
}

// Tables that are not open yet are passed over, which is why OpenRun calls this once before the
// result files open and again after OpenTables.
void RunFiles::HoldBack(bool hold, bool keepContents) {
  for (ResultFile* file : files_.All()) {
    file->KeepContents(keepContents);
    file->HoldBack(hold);
  }
  if (tables_) tables_->HoldBack(hold);
}

// The names looked up here must be formed just as PartFiles forms them: the bare file name for a
// result file, the tables folder and file name for a table.
void RunFiles::AppendPart(const PartLines& part) {
  for (ResultFile* file : files_.All()) {
    if (file->IsOpen()) file->Lines(part.LinesOf(FileName(file->Stem().c_str())));
  }
  if (tables_) {
    tables_->AppendRows(
        [&part](const fs::path& table) { return part.LinesOf((fs::path(kTablesFolder) / table.filename()).string()); });
  }
}

// Sizes are read from the disk, so buffered lines must be flushed first, as TaskCompleted and
// OpenRun do. An entry for a file that is no longer open keeps its last value.
void RunFiles::NoteCompleteSizes() {
  for (const std::string& name : ResultFileNames()) {
    std::error_code error;
    const uintmax_t size = fs::file_size(name, error);
    completeSizes_[name] = error ? 0 : size;
  }
}

// The order matters: the lines are flushed before the journal names the task, and the new lengths
// are noted last. If flushing or journalling throws, completeSizes_ still holds the lengths before
// this task.
void RunFiles::TaskCompleted(CompletedTask task, bool replay, std::optional<int32_t> streamSeed) {
  FlushResultFiles(files_);
  if (journal_ && !replay) journal_->TaskCompleted(task, JournalFiles(), streamSeed);
  NoteCompleteSizes();
  if (tables_) tables_->MarkSetsComplete();
}

// If a file had 900 bytes after task 2 and 1040 when task 3 stopped, it is cut to 900. A name with
// no noted size is cut to 0, so the names must match the keys NoteCompleteSizes stored, folder
// included.
void RunFiles::CutToCompleteSets(const std::vector<std::string>& names) {
  for (const std::string& name : names) {
    const auto complete = completeSizes_.find(name);
    CutBelow(options_.outDir, fs::path(name).filename().string(),
             complete == completeSizes_.end() ? 0 : complete->second);
  }
  if (tables_) tables_->CutToCompleteSets();
}

}  // namespace varokin
