/*
 * Records what determines a run's results and says in words where two such records part.
 * IdentityOfRun fills a record from the options and checksums the input files, so that they are
 * compared by contents. RunDifference then sets a journal's record beside the present one, field
 * by field, and stops at the first mismatch.
 */
#include "run/plan/run_identity.h"

#include <utility>

#include "io/file_checksum.h"

namespace varokin {

namespace {

std::string Given(bool given) { return given ? "given" : "not given"; }

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

std::string TaskText(std::optional<int32_t> task) { return task ? std::to_string(*task) : "not given"; }

// A checksum shortened for a message; "none" without a file.
std::string ChecksumText(const std::string& sha256) {
  // Only the message is shortened. RunDifference compares the full checksums, so two that share
  // their first 16 characters still count as different.
  return sha256.empty() ? "none" : "SHA-256 " + sha256.substr(0, 16) + "...";
}

std::string Difference(const std::string& what, const std::string& journal, const std::string& now) {
  return what + " differs (" + journal + " in the journal, " + now + " now)";
}

}  // namespace

// The number of jobs, the task range and the output folder have no field in the record, so a run
// may go on with others.
Checked<RunIdentity> IdentityOfRun(const RunOptions& o) {
  RunIdentity run;
  run.version = VAROKIN_VERSION;
  run.params = o.params;
  for (const auto& [file, sha256] :
       {std::pair{&o.params, &run.paramsSha256}, std::pair{&o.distribution, &run.distributionSha256},
        std::pair{&o.matrix, &run.matrixSha256}}) {
    // The checksum of a file not named stays empty, and that is compared too: adding a matrix to a
    // run that had none is a difference.
    if (file->empty()) continue;
    const std::optional<std::string> sum = FileSha256(*file);
    // Failing here keeps an unreadable file from being recorded with an empty checksum, which
    // would read as no file at all.
    if (!sum) return FileProblem("cannot read '" + *file + "'");
    *sha256 = *sum;
  }
  // A seed taken from the clock must already be in the options, since a missing one is recorded as
  // 0, the same as --seed 0.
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
  run.task = o.task;
  return run;
}

std::string SetsText(const std::vector<int32_t>& sets) {
  if (sets.empty()) return "all";
  std::string text;
  for (const int32_t set : sets) text += (text.empty() ? "" : ",") + std::to_string(set);
  return text;
}

std::optional<std::string> RunDifference(const RunIdentity& journal, const RunIdentity& now) {
  const RunIdentity& j = journal;
  // The file's name is not compared here, though operator== on the records does compare it.
  if (j.paramsSha256 != now.paramsSha256)
    return Difference("the parameter file's contents", ChecksumText(j.paramsSha256), ChecksumText(now.paramsSha256));
  if (j.seed != now.seed) return Difference("--seed", std::to_string(j.seed), std::to_string(now.seed));
  if (j.engine != now.engine) return Difference("--engine", j.engine, now.engine);
  if (j.version != now.version) return Difference("the program version", j.version, now.version);
  // The lists are compared as given: on a file of three sets, --sets 1,2,3 differs from no --sets,
  // although both run the same sets.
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
  // The record holds the opposite of the option, so both sides are negated: tables true reads as
  // --no-tables not given.
  if (j.tables != now.tables) return Difference("--no-tables", Given(!j.tables), Given(!now.tables));
  if (j.task != now.task) return Difference("--task", TaskText(j.task), TaskText(now.task));
  return std::nullopt;
}

}  // namespace varokin
