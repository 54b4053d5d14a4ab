/*
 * Compares a run's journal with the files in its folder and returns the first disagreement as a
 * message, or nullopt when there is none. Names are checked first, then lengths, completed tasks,
 * the random stream's state and last the sets table. The order matters, because the sets table is
 * read up to the length the journal gives it, and that lookup throws if the name has no entry. A
 * file may be longer than its journalled length, and what lies beyond that length is not compared.
 */
#include "run/journal/journal_check.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <set>

#include "io/csv_records.h"
#include "io/folder_entry.h"
#include "io/shown_text.h"

namespace varokin {

namespace {

namespace fs = std::filesystem;

std::string Task(const CompletedTask& task) {
  return "set " + std::to_string(task.set) + " replicate " + std::to_string(task.replicate);
}

// The whole field has to be a number that fits int32_t: "12" gives 12, while "", "12x", " 12" and
// "99999999999" give nullopt.
std::optional<int32_t> Number(const std::string& field) {
  int32_t number = 0;
  const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), number);
  if (error != std::errc() || end != field.data() + field.size()) return std::nullopt;
  return number;
}

// The names: exactly the run's files.
std::optional<FileProblem> NamesProblem(const RunJournal& journal, const std::string& folder,
                                        const JournalledFiles& files) {
  const std::set<std::string> own(files.names.begin(), files.names.end());
  for (const auto& [name, length] : journal.lengths) {
    if (own.count(name) == 0)
      return FileProblem("the journal names a file '" + ShownText(name) + "' that is not one of the run's files");
  }
  // The loop above finds names the run does not have; this one finds names the journal lacks, so
  // after both the two sets of names are equal.
  for (const std::string& name : files.names) {
    if (journal.lengths.count(name) == 0)
      return FileProblem("the journal names no length for the run's file " + (fs::path(folder) / name).string());
  }
  return std::nullopt;
}

// Every length within its file, at the end of a line.
std::optional<FileProblem> LengthsProblem(const RunJournal& journal, const std::string& folder) {
  for (const auto& [name, length] : journal.lengths) {
    const std::string path = (fs::path(folder) / name).string();
    const std::optional<uintmax_t> size = FileSizeBelow(folder, name);
    if (!size) return FileProblem("the file " + path + " that the journal names is missing");
    if (*size < length)
      return FileProblem("the file " + path + " holds " + std::to_string(*size) + " bytes, fewer than the " +
                         std::to_string(length) + " the journal names");
    // An empty prefix has no last byte to look at, and length - 1 would not be an offset.
    if (length == 0) continue;
    // Reads one byte, the last of the prefix: for length 100, the byte at offset 99, which has to
    // be the newline.
    const Checked<std::string> last = ReadBelow(folder, name, 1, length - 1);
    if (!last) return FileProblem("cannot read " + path + ": " + last.Problem().Message());
    if (*last != "\n")
      return FileProblem("the journal cuts the file " + path + " at byte " + std::to_string(length) +
                         ", inside a line");
  }
  return std::nullopt;
}

// The sets table's rows up to its length: the completed tasks, in order.
std::optional<FileProblem> SetsTableProblem(const RunJournal& journal, const std::string& folder,
                                            const std::string& table) {
  const std::string path = (fs::path(folder) / table).string();
  const Checked<std::string> text = ReadBelow(folder, table, journal.lengths.at(table));
  if (!text) return FileProblem("cannot read " + path + ": " + text.Problem().Message());
  size_t rows = 0;
  std::optional<FileProblem> problem;
  const std::optional<CsvProblem> malformed = ScanCsvRecords(*text, [&](CsvRecord&& record) {
    // Once a problem is found the later rows are passed over, so the first mismatch is the one
    // reported.
    if (record.line == 1 || problem) return;  // the header row
    const CompletedTask* expected = rows < journal.completed.size() ? &journal.completed[rows] : nullptr;
    ++rows;
    const std::optional<int32_t> set = record.fields.size() > 1 ? Number(record.fields[0]) : std::nullopt;
    const std::optional<int32_t> replicate = record.fields.size() > 1 ? Number(record.fields[1]) : std::nullopt;
    // Rows beyond the completed tasks are still counted but not compared; the count check after
    // the scan reports them, as with 3 completed sets and 5 rows.
    if (expected == nullptr) return;
    if (!set || !replicate) {
      problem = FileProblem("row " + std::to_string(rows) + " of " + path + " names no set and replicate");
    } else if (CompletedTask{*set, *replicate} != *expected) {
      problem = FileProblem("row " + std::to_string(rows) + " of " + path + " is " +
                            Task(CompletedTask{*set, *replicate}) + ", where the journal names " + Task(*expected));
    }
  });
  if (malformed) return FileProblem(path + " up to the length the journal names is not a table: " + malformed->error);
  if (problem) return problem;
  if (rows != journal.completed.size())
    return FileProblem("the journal names " + std::to_string(journal.completed.size()) + " completed " +
                       (journal.completed.size() == 1 ? "set" : "sets") + ", but " + path + " holds " +
                       std::to_string(rows) + " up to the length the journal names");
  return std::nullopt;
}

}  // namespace

std::optional<FileProblem> CheckJournal(const RunJournal& journal, const std::string& folder,
                                        const std::vector<CompletedTask>& runTasks, const JournalledFiles& files) {
  // Before the files are made a journal can only be bare, and the folder is not looked at.
  if (!journal.opened) {
    if (!journal.completed.empty() || !journal.lengths.empty() || journal.streamSeed)
      return FileProblem("the journal names completed sets or file lengths before the run's files were made");
    return std::nullopt;
  }
  if (std::optional<FileProblem> problem = NamesProblem(journal, folder, files)) return problem;
  if (std::optional<FileProblem> problem = LengthsProblem(journal, folder)) return problem;
  // The size comparison comes first because std::equal takes no end for runTasks and would read
  // past it. For tasks 1, 2, 3 a journal of 1, 2 passes, and one of 1, 3 does not.
  if (journal.completed.size() > runTasks.size() ||
      !std::equal(journal.completed.begin(), journal.completed.end(), runTasks.begin()))
    return FileProblem("the journal's completed sets are not the run's first sets");
  // The state is required exactly when the run uses one stream and has completed a set; both a
  // missing and a surplus state are refused.
  const bool streamState = journal.run.oneStream && !journal.completed.empty();
  if (journal.streamSeed.has_value() != streamState)
    return FileProblem(streamState ? "the journal holds no state of the one random stream after its completed sets"
                                   : "the journal holds a state of one random stream that the run does not have");
  if (files.setsTable) return SetsTableProblem(journal, folder, *files.setsTable);
  return std::nullopt;
}

}  // namespace varokin
