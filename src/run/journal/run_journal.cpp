/*
 * Turns a run's journal into JSON text and back, and keeps that text in the result folder.
 * WriteJournal passes the output of JournalText to ReplaceFileDurably; ReadJournal limits the
 * size, then JournalFromText parses the text and checks its format before JournalOf converts it
 * field by field. Writer and reader share their keys only by spelling, so a field added to one
 * must be added to the other. Problems with the content are thrown inside JournalOf and become a
 * FileProblem in JournalFromText.
 */
#include "run/journal/run_journal.h"

#include <climits>
#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <utility>

#include "io/durable_file.h"
#include "io/folder_entry.h"
#include "io/shown_text.h"

namespace varokin {

namespace {

using Json = nlohmann::ordered_json;

// The format of the journal's text; a journal of another format is not read.
constexpr int kJournalFormat = 1;

}  // namespace

// The ordered JSON type keeps the keys in the order they are added here.
std::string JournalText(const RunJournal& journal) {
  const RunIdentity& r = journal.run;
  Json run{{"program_version", r.version},
           {"parameter_file", r.params},
           {"parameter_file_sha256", r.paramsSha256},
           {"seed", r.seed},
           {"engine", r.engine},
           {"sets", r.sets},
           {"one_stream", r.oneStream},
           {"replicates", r.replicates},
           {"ending", r.ending},
           {"source", std::string(1, r.source)},
           {"distribution_file_sha256", r.distributionSha256},
           {"body_weights", r.bodyWeights},
           {"matrix_file_sha256", r.matrixSha256},
           {"initial", r.initial},
           {"grid_file", r.gridFile},
           {"tables", r.tables}};
  // Written only when set, like stream_seed below. The reader tests for both keys, so an absent
  // one stays an empty optional and is not taken for 0.
  if (r.task) run["task"] = *r.task;
  // Started as an array, and lengths as an object, because a default Json is null: a journal with
  // nothing completed then holds [] and {}.
  Json completed = Json::array();
  for (const CompletedTask& task : journal.completed)
    completed.push_back({{"set", task.set}, {"replicate", task.replicate}});
  Json lengths = Json::object();
  for (const auto& [file, length] : journal.lengths) lengths[file] = length;
  Json text{{"varokin_journal", kJournalFormat},
            {"run", run},
            {"tasks", journal.tasks},
            {"opened", journal.opened},
            {"completed", completed},
            {"lengths", lengths}};
  if (journal.streamSeed) text["stream_seed"] = *journal.streamSeed;
  // A text that is not UTF-8 (a parameter file's name) cannot be written
  // as it stands; the names and the ending the journal compares are UTF-8.
  return text.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

namespace {

// A journal's text that is not what this program writes: the one thing at
// fault, for the message.
struct Unusable {
  // Completes a sentence about the journal, such as "its source is not one letter", since callers
  // put it after their own words.
  std::string what;
};

// The whole number value, within [lowest, highest].
template <typename Integer>
Integer WholeNumber(const Json& value, Integer lowest, Integer highest, const std::string& what) {
  // Unsigned comes first because is_number_integer is true for unsigned values too, and one above
  // INT64_MAX would change its value when read as int64_t. The std::cmp functions compare by value
  // across signs, so -1 against a lowest of 0 is refused and does not wrap round. A number written
  // as 3.0 is a floating-point value and reaches the throw, as does one out of range.
  if (value.is_number_unsigned()) {
    const auto number = value.get<uint64_t>();
    if (std::cmp_greater_equal(number, lowest) && std::cmp_less_equal(number, highest))
      return static_cast<Integer>(number);
  } else if (value.is_number_integer()) {
    const auto number = value.get<int64_t>();
    if (std::cmp_greater_equal(number, lowest) && std::cmp_less_equal(number, highest))
      return static_cast<Integer>(number);
  }
  throw Unusable{what + " is not a whole number from " + std::to_string(lowest) + " to " + std::to_string(highest) +
                 " (" + ShownText(value.dump(-1, ' ', false, Json::error_handler_t::replace)) + ")"};
}

// Here at() throws for a missing key and get() for a wrong type, both as Json::exception, while a
// value of the right type but out of bounds is thrown as Unusable. No half-filled journal is
// returned.
RunJournal JournalOf(const Json& json) {
  RunJournal journal;
  const Json& run = json.at("run");
  RunIdentity& r = journal.run;
  r.version = run.at("program_version").get<std::string>();
  r.params = run.at("parameter_file").get<std::string>();
  r.paramsSha256 = run.at("parameter_file_sha256").get<std::string>();
  r.seed = WholeNumber<uint32_t>(run.at("seed"), 0, UINT32_MAX, "its seed");
  r.engine = run.at("engine").get<std::string>();
  for (const Json& set : run.at("sets")) {
    r.sets.push_back(WholeNumber<int32_t>(set, 1, INT32_MAX, "a set it names"));
  }
  r.oneStream = run.at("one_stream").get<bool>();
  r.replicates = WholeNumber<int32_t>(run.at("replicates"), 1, INT32_MAX, "its number of replicates");
  r.ending = run.at("ending").get<std::string>();
  const std::string source = run.at("source").get<std::string>();
  // The size is counted in bytes, so a single letter that takes two bytes in UTF-8 is refused as
  // well.
  if (source.size() != 1) throw Unusable{"its source is not one letter"};
  r.source = source[0];
  r.distributionSha256 = run.at("distribution_file_sha256").get<std::string>();
  r.bodyWeights = run.at("body_weights").get<bool>();
  r.matrixSha256 = run.at("matrix_file_sha256").get<std::string>();
  r.initial = run.at("initial").get<bool>();
  r.gridFile = run.at("grid_file").get<bool>();
  r.tables = run.at("tables").get<bool>();
  if (run.contains("task")) r.task = WholeNumber<int32_t>(run.at("task"), 1, INT32_MAX, "its task");
  journal.tasks = WholeNumber<int32_t>(json.at("tasks"), 0, INT32_MAX, "its number of tasks");
  journal.opened = json.at("opened").get<bool>();
  size_t entry = 0;
  for (const Json& task : json.at("completed")) {
    // Entries are counted from 1 for the message: the first one's bad set reads "completed task
    // 1's set".
    const std::string which = "completed task " + std::to_string(++entry) + "'s ";
    journal.completed.push_back({WholeNumber<int32_t>(task.at("set"), 1, INT32_MAX, which + "set"),
                                 WholeNumber<int32_t>(task.at("replicate"), 1, INT32_MAX, which + "replicate")});
  }
  for (const auto& [file, length] : json.at("lengths").items()) {
    // The bound is that of a signed 64-bit number although the field is unsigned, so a length also
    // fits a signed file offset of that width.
    journal.lengths[file] = WholeNumber<uintmax_t>(length, 0, INT64_MAX, "the length of '" + ShownText(file) + "'");
  }
  if (json.contains("stream_seed"))
    journal.streamSeed = WholeNumber<int32_t>(json.at("stream_seed"), INT32_MIN, INT32_MAX, "its stream seed");
  // Only the count is compared: 5 completed of 4 tasks is refused, 4 of 4 passes. Which tasks they
  // are is left to CheckJournal, which knows the run's own.
  if (static_cast<int32_t>(journal.completed.size()) > journal.tasks)
    throw Unusable{"it names more completed tasks than the run has"};
  return journal;
}

}  // namespace

Checked<RunJournal> JournalFromText(const std::string& text) {
  // With exceptions turned off, text that does not parse, such as one cut short, gives a discarded
  // value, which must be tested before anything else is asked of it.
  const Json json = Json::parse(text, nullptr, false);
  if (json.is_discarded()) return FileProblem("it is not a complete journal of this program");
  // The tests depend on their order: at() is reached only for an object that has the key. The
  // format is settled before JournalOf reads a field.
  if (!json.is_object() || !json.contains("varokin_journal") || json.at("varokin_journal") != kJournalFormat)
    return FileProblem("it is not a journal this program writes");
  try {
    return JournalOf(json);
  } catch (const Unusable& unusable) {
    return FileProblem(unusable.what);
  } catch (const Json::exception&) {
    return FileProblem("it is not a complete journal of this program");
  }
}

void WriteJournal(const std::string& folder, const RunJournal& journal) {
  const std::filesystem::path path = std::filesystem::path(folder) / kJournalName;
  // A failed write is thrown, whereas ReadJournal returns its problem: callers of this one need no
  // check but must expect the exception.
  if (const int failure = ReplaceFileDurably(path, JournalText(journal)); failure != 0)
    throw FileProblem("cannot write the journal " + path.string() + ": " + ErrorText(failure));
}

Checked<std::optional<RunJournal>> ReadJournal(const std::string& folder) {
  // Far more than the journal of any run that can end.
  constexpr uintmax_t kLargestJournal = uintmax_t{1} << 30;
  const EntryKind kind = EntryBelow(folder, kJournalName);
  // No journal is a success holding an empty optional, not a problem. Resume refuses it, while
  // TaskFolder goes on to look for results.
  if (kind == EntryKind::missing) return std::optional<RunJournal>{};
  if (kind == EntryKind::link) return FileProblem("it is a symbolic link, which is not followed");
  // The limit given is one byte above the largest size accepted, so that a file of exactly 1 GiB
  // passes the next test and a longer one is told apart from it.
  const Checked<std::string> text = ReadBelow(folder, kJournalName, kLargestJournal + 1);
  if (!text) return FileProblem("it cannot be read: " + text.Problem().Message());
  if (text->size() > kLargestJournal) return FileProblem("it is larger than 1 GiB");
  Checked<RunJournal> journal = JournalFromText(*text);
  if (!journal) return journal.Problem();
  return std::optional<RunJournal>(std::move(*journal));
}

}  // namespace varokin
