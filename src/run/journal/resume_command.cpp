/*
 * Builds the one-line shell command that goes on with a stopped run out of that run's options.
 * ResumeCommand starts with the program, parameter file and folder, adds the words of
 * RunOptionWords and then those for jobs, tasks, report and resuming, and ShellLine quotes and
 * joins them. An option that changes the results belongs in RunOptionWords.
 */
#include "run/journal/resume_command.h"

#include <filesystem>
#include <vector>

namespace varokin {

namespace {

std::string SetList(const std::vector<int32_t>& sets) {
  std::string text;
  for (const int32_t set : sets) text += (text.empty() ? "" : ",") + std::to_string(set);
  return text;
}

}  // namespace

std::string ShellWord(const std::string& word) {
  // An empty word is not plain: unquoted it would vanish from the command, so it becomes a pair of
  // quotes.
  const bool plain = !word.empty() && word.find_first_not_of(
                                          "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                          "0123456789_-+.,/:=@%") == std::string::npos;
  if (plain) return word;
  std::string quoted = "'";
  // Nothing can be escaped within single quotes, so a quote in the word closes them, adds an
  // escaped quote and opens them again: it's becomes 'it'\''s'.
  for (const char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

std::string ShellLine(const std::vector<std::string>& words) {
  std::string line;
  for (const std::string& word : words) line += (line.empty() ? "" : " ") + ShellWord(word);
  return line;
}

std::vector<std::string> RunOptionWords(const RunOptions& o) {
  std::vector<std::string> words;
  // The ending is left out when it equals the parameter file's name without folder and extension:
  // for in/run1.txt that is run1.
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
  return words;
}

std::string ResumeCommand(const RunOptions& o) {
  std::vector<std::string> words{o.program, "run", o.params, "--out", o.outDir};
  const std::vector<std::string> options = RunOptionWords(o);
  words.insert(words.end(), options.begin(), options.end());
  // Here a count of 1 is left out; with a task range it is 0 that is left out, so --jobs 1 is
  // written there.
  if (o.jobs != 1 && !o.taskRange) words.insert(words.end(), {"--jobs", std::to_string(o.jobs)});
  // A task's part folder goes on by the same command: a complete part is
  // kept, one begun is run again.
  if (o.task) words.insert(words.end(), {"--task", std::to_string(*o.task)});
  if (o.taskRange) {
    words.insert(words.end(),
                 {"--task", std::to_string(o.taskRange->first) + "-" + std::to_string(o.taskRange->second)});
    if (o.jobs != 0) words.insert(words.end(), {"--jobs", std::to_string(o.jobs)});
  }
  if (o.report) words.emplace_back("--report");
  if (!o.task && !o.taskRange) words.emplace_back("--resume");
  return ShellLine(words);
}

}  // namespace varokin
