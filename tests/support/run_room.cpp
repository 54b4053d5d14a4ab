/*
 * Builds the pieces of a run from one batch text, each from those made before it, and reads result
 * files back for the test.
 */
#include "support/run_room.h"

#include <filesystem>
#include <fstream>

namespace varokin::testing {

RunOptions RunRoom::OptionsIn(const TemporaryDirectory& directory, const std::string& batch,
                              const std::function<void(RunOptions&)>& change) {
  std::ofstream(directory / "b.txt", std::ios::binary) << batch;
  RunOptions o;
  o.params = (directory / "b.txt").string();
  o.outDir = (directory / "out").string();
  o.ending = "b";
  o.seed = 3;
  // Applied last, so a test can override the defaults above, paths included.
  if (change) change(o);
  return o;
}

// Members are made in the order the header declares them: directory must precede options, and plan
// must precede cursor.
RunRoom::RunRoom(const std::string& batch, const std::function<void(RunOptions&)>& change)
    : options(OptionsIn(directory, batch, change)),
      sets(ReadParameterSets(options.params, batch, options.source != 'g')),
      plan(options, sets, true),
      state(console.Get(), [] { return 0; }),
      files(options, state.files),
      cursor(state.inputs.distribution, console.Get(), plan.OpeningAnswers()) {
  state.parameters = plan.OpeningAnswers();
  state.engine = options.engine;
}

// A file that cannot be opened reads as "", the same as an empty one.
std::string RunRoom::OutFile(const std::string& name) const {
  std::ifstream file(std::filesystem::path(options.outDir) / name, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

}  // namespace varokin::testing
