/*
 * Plays a batch run in-process with two recorders behind one fan, then returns the console text
 * and the files from disk. The batch is read in two ways: the state takes it set by set through
 * the console program's own reader, while ReadBatchParameters supplies the numbered, labelled sets
 * that the recorders are told about. The two are matched by position.
 */
#include "support/table_run.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "community/token_lines.h"
#include "console/batch_file.h"
#include "console/opening_questions.h"
#include "params/parameter_sets.h"
#include "results/fixed_width_recorder.h"
#include "results/recorder_fan.h"
#include "results/table_recorder.h"
#include "session/end_sequence.h"
#include "session/pipeline.h"
#include "support/temporary_directory.h"
#include "support/working_directory.h"

namespace varokin::testing {

namespace fs = std::filesystem;

namespace {

std::map<std::string, std::string> FilesOf(const fs::path& directory) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(directory)) {
    // Skipping folders keeps "tables" out of the result files; it is read by a call of its own.
    if (!entry.is_regular_file()) continue;
    std::ifstream file(entry.path(), std::ios::binary);
    std::stringstream contents;
    contents << file.rdbuf();
    files[entry.path().filename().string()] = contents.str();
  }
  return files;
}

// The batch loop of the console program with both recorders, each set told
// its number and its columns as the batch file gives them.
void RunSets(RunState& state, SetRecorder& recorder, const ParameterSets& given) {
  // The loop has no count of its own: InputLinesEnded from the reader ends it.
  for (size_t k = 0;; ++k) {
    try {
      state.settings = NextBatchSet(state.console, state.inputs.batch, state.clock, state.files.succession,
                                    state.parameters, state.settings.ModelNo + 1);
    } catch (const InputLinesEnded&) {  // the end of the batch file
      return;
    }
    // at() throws if the console reader finds more sets than given holds.
    const ParameterSet& set = given.sets.at(k);
    // Must come before the pipeline, which records this set's results into the same recorder.
    recorder.SetIdentified(SetIdentity{set.number, 1, set.label, 0}, set.parameters);
    RunPipeline(state, recorder);
    FlushResultFiles(state.files);
  }
}

}  // namespace

TableRun RunBatchWithTables(const std::string& answers, const std::string& batch, int32_t seed) {
  const TemporaryDirectory temporary("varokin-tables");
  const WorkingDirectory inTemporary(temporary.Path());
  std::ofstream("batch.txt", std::ios::binary) << batch;
  std::ostringstream out;
  {
    // This scope ends the recorders, the state and the console before the files are read back; out
    // lives on outside it.
    std::istringstream in(answers);
    Console console(in, out);
    RunState state(console, [] { return 0; });
    state.random.SetSeed(seed);
    // The menu takes the first answer and the opening questions the rest, from the same stream, so
    // this order must match the script.
    MainMenu(state.console);
    OpeningQuestions(state.console, state.parameters, state.files, state.inputs);
    FixedWidthRecorder files(state.files);
    TableRecorder tables("tables", state.engine);
    RecorderFan fan({&files, &tables});
    RunSets(state, fan, ReadBatchParameters("batch.txt", batch));
    CloseAllFiles(state.console, state.files, state.inputs);
  }
  TableRun run{out.str(), FilesOf(temporary.Path()), FilesOf(temporary.Path() / "tables")};
  // The batch file is the run's input, not a result.
  run.files.erase("batch.txt");
  return run;
}

}  // namespace varokin::testing
