#include "run/journal/run_journal.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "io/durable_file.h"

namespace varokin {

namespace {

using Json = nlohmann::ordered_json;

// The format of the journal's text; a journal of another format is not read.
constexpr int kJournalFormat = 1;

}  // namespace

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
  if (r.task) run["task"] = *r.task;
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
  return text.dump(2) + "\n";
}

Checked<RunJournal> JournalFromText(const std::string& text) {
  try {
    const Json json = Json::parse(text);
    if (!json.contains("varokin_journal") || json.at("varokin_journal").get<int>() != kJournalFormat) {
      return FileProblem("it is not a journal this program writes");
    }
    RunJournal journal;
    const Json& run = json.at("run");
    RunIdentity& r = journal.run;
    r.version = run.at("program_version").get<std::string>();
    r.params = run.at("parameter_file").get<std::string>();
    r.paramsSha256 = run.at("parameter_file_sha256").get<std::string>();
    r.seed = run.at("seed").get<uint32_t>();
    r.engine = run.at("engine").get<std::string>();
    r.sets = run.at("sets").get<std::vector<int32_t>>();
    r.oneStream = run.at("one_stream").get<bool>();
    r.replicates = run.at("replicates").get<int32_t>();
    r.ending = run.at("ending").get<std::string>();
    const std::string source = run.at("source").get<std::string>();
    if (source.size() != 1) throw std::invalid_argument("source");
    r.source = source[0];
    r.distributionSha256 = run.at("distribution_file_sha256").get<std::string>();
    r.bodyWeights = run.at("body_weights").get<bool>();
    r.matrixSha256 = run.at("matrix_file_sha256").get<std::string>();
    r.initial = run.at("initial").get<bool>();
    r.gridFile = run.at("grid_file").get<bool>();
    r.tables = run.at("tables").get<bool>();
    if (run.contains("task")) r.task = run.at("task").get<int32_t>();
    journal.tasks = json.at("tasks").get<int32_t>();
    journal.opened = json.at("opened").get<bool>();
    for (const Json& task : json.at("completed"))
      journal.completed.push_back({task.at("set").get<int32_t>(), task.at("replicate").get<int32_t>()});
    for (const auto& [file, length] : json.at("lengths").items()) journal.lengths[file] = length.get<uintmax_t>();
    if (json.contains("stream_seed")) journal.streamSeed = json.at("stream_seed").get<int32_t>();
    if (journal.tasks < 0 || static_cast<int32_t>(journal.completed.size()) > journal.tasks) {
      return FileProblem("it names more completed tasks than the run has");
    }
    return journal;
  } catch (const std::exception&) {
    return FileProblem("it is not a complete journal of this program");
  }
}

void WriteJournal(const std::string& folder, const RunJournal& journal) {
  const std::filesystem::path path = std::filesystem::path(folder) / kJournalName;
  if (const int failure = ReplaceFileDurably(path, JournalText(journal)); failure != 0)
    throw FileProblem("cannot write the journal " + path.string() + ": " + std::strerror(failure));
}

Checked<std::optional<RunJournal>> ReadJournal(const std::string& folder) {
  const std::filesystem::path path = std::filesystem::path(folder) / kJournalName;
  std::error_code error;
  if (!std::filesystem::exists(path, error)) return std::optional<RunJournal>{};
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  if (!file) return FileProblem("it cannot be read");
  Checked<RunJournal> journal = JournalFromText(text.str());
  if (!journal) return journal.Problem();
  return std::optional<RunJournal>(std::move(*journal));
}

}  // namespace varokin
