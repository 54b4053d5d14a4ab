#include "run/input_checks.h"

#include <algorithm>
#include <optional>
#include <string>

#include "community/mainland_matrix.h"
#include "community/token_lines.h"
#include "params/settings_checks.h"
#include "run/distribution_cursor.h"
#include "run/run_console.h"
#include "run/run_messages.h"

namespace varokin {

namespace {

// The grid side of the first set of the file that makes the mainland study,
// an "rmd" habitat's grid rescaled: the matrix is read once, for that grid,
// whichever sets run.
std::optional<int32_t> MainlandGridSide(const ParameterSets& sets) {
  for (const ParameterSet& set : sets.sets) {
    RunParameters p = set.parameters;
    if (p.Succ != StudyMode::main) continue;
    BlankFracMAndRescaleRmdGrid(p);
    return p.Areal;
  }
  return std::nullopt;
}

// The mainland matrix, when a chosen set makes the mainland study.
void LoadMatrix(const RunPlan& plan, RunState& state, SetStage& stage) {
  const std::string& name = plan.options.matrix;
  const bool needed = std::any_of(plan.chosen.begin(), plan.chosen.end(),
                                  [](const ParameterSet* set) { return set->parameters.Succ == StudyMode::main; });
  const std::optional<int32_t> areal = MainlandGridSide(plan.sets);
  if (!needed || !areal) return;
  stage.Reached("reading the matrix file " + name);
  if (!state.inputs.matrix.Open(name)) throw Failure("cannot open the matrix file " + name);
  try {
    ReadMainlandMatrix(*areal, state.console, state.inputs.matrix, state.mainland);
  } catch (const InputLinesEnded& ended) {
    // The console program names the end of the matrix file as the end of a
    // batch file.
    if (!ended.AtEnd()) throw;
    throw Failure("the matrix file " + name + " has fewer rows than the grid has (Areal " + std::to_string(*areal) +
                  ")");
  }
}

// Every chosen set's distribution read once, aside, so that a distribution
// file that runs out or holds no species stops the run before its first
// set.
void CheckDistributions(const RunPlan& plan, const RunParameters& opening) {
  InputFile file;
  RunConsole console;
  DistributionCursor cursor(file, console.Get(), opening);
  SetStage stage;
  std::string where;
  const auto problem = [&](const std::string& message) {
    return Failure("the distribution file " + plan.options.distribution + ", " + where + message);
  };
  const auto failed = [&](const Failure& failure) {
    const std::string message = OneLine(failure, 3);
    return problem(message.empty() ? "stopped without a message while " + stage.Doing() : message);
  };
  try {
    stage.Reached("reading its title line");
    if (!cursor.Open(plan.options.distribution, plan.AssemblageFile())) throw Failure{};
    RunParameters scratch;
    for (const ParameterSet* set : plan.chosen) {
      where = "set " + std::to_string(set->number) + ": ";
      stage.Reached("reading its distribution");
      cursor.MoveTo(set->number, scratch);
      cursor.ReadDistributionAside();
    }
  } catch (const InputLinesEnded& ended) {
    // The console program names the end of an assemblage file as the end of
    // a batch file.
    if (ended.AtEnd()) throw problem("the file has no further assemblage line");
    throw failed(ended);
  } catch (const Failure& failure) {
    throw failed(failure);
  }
}

}  // namespace

void CheckInputFiles(const RunPlan& plan, RunState& state, SetStage& stage) {
  LoadMatrix(plan, state, stage);
  if (plan.FileSource()) CheckDistributions(plan, state.parameters);
}

}  // namespace varokin
