#include "run/journal/resume_command.h"

#include <filesystem>
#include <vector>

namespace varokin {

std::string ShellWord(const std::string& word) {
  const bool plain = !word.empty() && word.find_first_not_of(
                                          "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                          "0123456789_-+.,/:=@%") == std::string::npos;
  if (plain) return word;
  std::string quoted = "'";
  for (const char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

namespace {

std::string SetList(const std::vector<int32_t>& sets) {
  std::string text;
  for (const int32_t set : sets) text += (text.empty() ? "" : ",") + std::to_string(set);
  return text;
}

}  // namespace

std::string ResumeCommand(const RunOptions& o) {
  std::vector<std::string> words{o.program, "run", o.params, "--out", o.outDir};
  if (o.ending != std::filesystem::path(o.params).stem().string()) words.insert(words.end(), {"--ending", o.ending});
  if (o.source != 'g') words.insert(words.end(), {"--source", std::string(1, o.source)});
  if (!o.distribution.empty()) words.insert(words.end(), {"--distribution", o.distribution});
  if (o.bodyWeights) words.emplace_back("--body-weights");
  if (!o.matrix.empty()) words.insert(words.end(), {"--matrix", o.matrix});
  if (o.initial) words.emplace_back("--initial");
  if (o.gridFile) words.emplace_back("--grid-file");
  if (o.noTables) words.emplace_back("--no-tables");
  if (o.seed) words.insert(words.end(), {"--seed", std::to_string(*o.seed)});
  if (o.engine == EngineKind::reference) words.insert(words.end(), {"--engine", std::string(EngineName(o.engine))});
  if (!o.sets.empty()) words.insert(words.end(), {"--sets", SetList(o.sets)});
  if (o.oneStream) words.emplace_back("--one-stream");
  if (o.replicates != 1) words.insert(words.end(), {"--replicates", std::to_string(o.replicates)});
  if (o.jobs != 1) words.insert(words.end(), {"--jobs", std::to_string(o.jobs)});
  if (o.report) words.emplace_back("--report");
  words.emplace_back("--resume");
  std::string command;
  for (const std::string& word : words) command += (command.empty() ? "" : " ") + ShellWord(word);
  return command;
}

}  // namespace varokin
