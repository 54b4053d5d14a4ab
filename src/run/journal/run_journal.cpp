#include "run/journal/run_journal.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "io/durable_file.h"
#include "io/file_checksum.h"

namespace varokin {

namespace {

using Json = nlohmann::ordered_json;

// The format of the journal's text; a journal of another format is not read.
constexpr int kJournalFormat = 1;

std::string SetsText(const std::vector<int32_t>& sets) {
  if (sets.empty()) return "all";
  std::string text;
  for (const int32_t set : sets) text += (text.empty() ? "" : ",") + std::to_string(set);
  return text;
}

std::string Given(bool given) { return given ? "given" : "not given"; }

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

// A checksum shortened for a message; "none" without a file.
std::string ChecksumText(const std::string& sha256) {
  return sha256.empty() ? "none" : "SHA-256 " + sha256.substr(0, 16) + "...";
}

std::string Difference(const std::string& what, const std::string& journal, const std::string& now) {
  return what + " differs (" + journal + " in the journal, " + now + " now)";
}

}  // namespace

std::optional<JournalRun> JournalRunOf(const RunOptions& o, std::string& problem) {
  JournalRun run;
  run.version = VAROKIN_VERSION;
  run.params = o.params;
  const auto checksum = [&problem](const std::string& file, std::string& sha256) {
    if (file.empty()) return true;
    const std::optional<std::string> sum = FileSha256(file);
    if (!sum) problem = "cannot read '" + file + "'";
    sha256 = sum.value_or("");
    return sum.has_value();
  };
  if (!checksum(o.params, run.paramsSha256) || !checksum(o.distribution, run.distributionSha256) ||
      !checksum(o.matrix, run.matrixSha256))
    return std::nullopt;
  run.seed = o.seed.value_or(0);
  run.engine = EngineName(o.engine);
  run.sets = o.sets;
  run.oneStream = o.oneStream;
  run.replicates = o.replicates;
  run.ending = o.ending;
  run.source = o.source;
  run.bodyWeights = o.bodyWeights;
  run.initial = o.initial;
  run.gridFile = o.gridFile;
  run.tables = !o.noTables;
  return run;
}

std::string JournalText(const RunJournal& journal) {
  const JournalRun& r = journal.run;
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

std::optional<RunJournal> JournalFromText(const std::string& text, std::string& problem) {
  try {
    const Json json = Json::parse(text);
    if (!json.contains("varokin_journal") || json.at("varokin_journal").get<int>() != kJournalFormat) {
      problem = "it is not a journal this program writes";
      return std::nullopt;
    }
    RunJournal journal;
    const Json& run = json.at("run");
    JournalRun& r = journal.run;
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
    journal.tasks = json.at("tasks").get<int32_t>();
    journal.opened = json.at("opened").get<bool>();
    for (const Json& task : json.at("completed"))
      journal.completed.push_back({task.at("set").get<int32_t>(), task.at("replicate").get<int32_t>()});
    for (const auto& [file, length] : json.at("lengths").items()) journal.lengths[file] = length.get<uintmax_t>();
    if (json.contains("stream_seed")) journal.streamSeed = json.at("stream_seed").get<int32_t>();
    if (journal.tasks < 0 || static_cast<int32_t>(journal.completed.size()) > journal.tasks) {
      problem = "it names more completed tasks than the run has";
      return std::nullopt;
    }
    return journal;
  } catch (const std::exception&) {
    problem = "it is not a complete journal of this program";
    return std::nullopt;
  }
}

std::optional<std::string> RunDifference(const JournalRun& journal, const JournalRun& now) {
  const JournalRun& j = journal;
  if (j.paramsSha256 != now.paramsSha256)
    return Difference("the parameter file's contents", ChecksumText(j.paramsSha256), ChecksumText(now.paramsSha256));
  if (j.seed != now.seed) return Difference("--seed", std::to_string(j.seed), std::to_string(now.seed));
  if (j.engine != now.engine) return Difference("--engine", j.engine, now.engine);
  if (j.version != now.version) return Difference("the program version", j.version, now.version);
  if (j.sets != now.sets) return Difference("--sets", SetsText(j.sets), SetsText(now.sets));
  if (j.oneStream != now.oneStream) return Difference("--one-stream", Given(j.oneStream), Given(now.oneStream));
  if (j.replicates != now.replicates)
    return Difference("--replicates", std::to_string(j.replicates), std::to_string(now.replicates));
  if (j.ending != now.ending) return Difference("--ending", Quoted(j.ending), Quoted(now.ending));
  if (j.source != now.source) return Difference("--source", std::string(1, j.source), std::string(1, now.source));
  if (j.distributionSha256 != now.distributionSha256)
    return Difference("the --distribution file's contents", ChecksumText(j.distributionSha256),
                      ChecksumText(now.distributionSha256));
  if (j.bodyWeights != now.bodyWeights)
    return Difference("--body-weights", Given(j.bodyWeights), Given(now.bodyWeights));
  if (j.matrixSha256 != now.matrixSha256)
    return Difference("the --matrix file's contents", ChecksumText(j.matrixSha256), ChecksumText(now.matrixSha256));
  if (j.initial != now.initial) return Difference("--initial", Given(j.initial), Given(now.initial));
  if (j.gridFile != now.gridFile) return Difference("--grid-file", Given(j.gridFile), Given(now.gridFile));
  if (j.tables != now.tables) return Difference("--no-tables", Given(!j.tables), Given(!now.tables));
  return std::nullopt;
}

int WriteJournal(const std::string& folder, const RunJournal& journal) {
  return ReplaceFileDurably(std::filesystem::path(folder) / kJournalName, JournalText(journal));
}

std::optional<RunJournal> ReadJournal(const std::string& folder, std::string& problem) {
  problem.clear();
  const std::filesystem::path path = std::filesystem::path(folder) / kJournalName;
  std::error_code error;
  if (!std::filesystem::exists(path, error)) return std::nullopt;
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  if (!file) {
    problem = "it cannot be read";
    return std::nullopt;
  }
  return JournalFromText(text.str(), problem);
}

}  // namespace varokin
