#include "run/input_checks.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>
#include <optional>
#include <string>

#include "community/mainland_matrix.h"
#include "community/set_arrays.h"
#include "community/token_lines.h"
#include "dynamics/run_progress.h"
#include "io/whole_file.h"
#include "params/set_columns.h"
#include "params/settings_checks.h"
#include "run/distribution_cursor.h"
#include "run/run_console.h"
#include "run/run_messages.h"
#include "run/set_progress.h"

namespace varokin {

namespace {

// What a set's distribution, read aside, gives it.
struct SetDistribution {
  int32_t species = 0;
  int64_t individuals = 0;
};

// A file's problem as a message: "the matrix file m.txt line 3: ..." or
// "the matrix file m.txt: the file is empty ...".
std::string Named(const std::string& what, const std::string& problem) {
  return what + (problem.rfind("line ", 0) == 0 ? " " : ": ") + problem;
}

// A number as the messages write it: "1e+30", "250".
std::string Shortest(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6g", value);
  return text;
}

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

// The mainland matrix, checked whole and then read, when a chosen set makes
// the mainland study.
void LoadMatrix(const RunPlan& plan, RunState& state, SetStage& stage) {
  const std::string& name = plan.options.matrix;
  const bool needed = std::any_of(plan.chosen.begin(), plan.chosen.end(),
                                  [](const ParameterSet* set) { return set->parameters.Succ == StudyMode::main; });
  const std::optional<int32_t> areal = MainlandGridSide(plan.sets);
  if (!needed || !areal) return;
  stage.Reached("reading the matrix file " + name);
  InputFile whole;
  if (!whole.Open(name)) throw Failure("cannot open the matrix file " + name);
  if (const std::optional<std::string> problem = MainlandMatrixProblem(whole, *areal))
    throw Failure(Named("the matrix file " + name, *problem));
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

// The bytes of a distribution file that no reading of it gets past: none at
// all, or a zero byte (no text file holds one).
std::optional<std::string> NotText(const std::string& name) {
  const Checked<std::string> text = ReadTextFile(name);
  if (!text) return std::nullopt;  // opening it says why
  if (text->empty()) return std::string("the file is empty");
  const size_t zero = text->find('\0');
  if (zero == std::string::npos) return std::nullopt;
  const auto line = std::count(text->begin(), text->begin() + static_cast<std::ptrdiff_t>(zero), '\n') + 1;
  return "line " + std::to_string(line) + " holds a zero byte: the file is not text";
}

// Every chosen set's distribution read once, aside, and checked value by
// value, so that a distribution file that runs out, holds no species or a
// value no set can run with stops the run before its first set. What each
// set's distribution gives it, by set number.
std::map<int32_t, SetDistribution> CheckDistributions(const RunPlan& plan, const RunParameters& opening) {
  const std::string file = "the distribution file " + plan.options.distribution;
  if (const std::optional<std::string> problem = NotText(plan.options.distribution))
    throw Failure(Named(file, *problem));
  InputFile input;
  RunConsole console;
  DistributionCursor cursor(input, console.Get(), opening);
  SetStage stage;
  std::string where;
  const auto problem = [&](const std::string& message) { return Failure(file + ", " + where + message); };
  const auto failed = [&](const Failure& failure) {
    const std::string message = OneLine(failure, 3);
    if (!message.empty()) return problem(message);
    if (stage.Doing() == "reading its distribution")
      return problem(
          "the file ends while the distribution is looked for: its values follow a line beginning with "
          "'*', at most 999 of them, and end at a line that is not a number");
    return problem("stopped without a message while " + stage.Doing());
  };
  std::map<int32_t, SetDistribution> read;
  std::optional<ValueProblem> value;  // of the set in `where`
  try {
    stage.Reached("reading its title line");
    if (!cursor.Open(plan.options.distribution, plan.AssemblageFile())) throw Failure{};
    RunParameters scratch;
    std::vector<ValueOrigin> origins;
    for (const ParameterSet* set : plan.chosen) {
      where = "set " + std::to_string(set->number) + ": ";
      stage.Reached("reading its distribution");
      cursor.MoveTo(set->number, scratch);
      const int32_t species = cursor.ReadDistributionAside(&origins);
      value = DistributionValueProblem(cursor.Aside(), species, origins);
      if (value) break;
      read[set->number] = SetDistribution{species, cursor.Aside().TotalIndividuals};
    }
  } catch (const InputLinesEnded& ended) {
    // The console program names the end of an assemblage file as the end of
    // a batch file.
    if (ended.AtEnd()) throw problem("the file has no further assemblage line");
    throw failed(ended);
  } catch (const Failure& failure) {
    throw failed(failure);
  }
  if (value)
    throw Failure(file + " line " + std::to_string(value->line) + " (the distribution of " +
                  where.substr(0, where.size() - 2) + "): " + value->what);
  return read;
}

// A failure's message as the second part of a line: its first letter small.
std::string AfterColon(const Failure& failure) {
  std::string message = OneLine(failure, 3);
  if (!message.empty()) message[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(message[0])));
  return message;
}

// Every chosen set weighed before any runs, as its own checks weigh it once
// it has its community: its arrays against the machine's memory (with the
// individuals of its distribution, or, for a generated community, with
// those its parameters alone fix), and the individuals its dynamics handle
// against what the program counts.
void CheckSetsFit(const RunPlan& plan, const std::map<int32_t, SetDistribution>& distributions) {
  const RunMessages messages(plan);
  for (const ParameterSet* set : plan.chosen) {
    RunParameters given = plan.OpeningAnswers();
    CopySetColumns(set->parameters, given);
    BlankFracMAndRescaleRmdGrid(given);
    RunSettings p = DeriveSettings(given, set->number, true);
    const auto distribution = distributions.find(set->number);
    const bool fromFile = distribution != distributions.end();
    if (fromFile) p.Species = distribution->second.species;
    const std::string place = messages.SetPlace(SetIdentity{set->number, 1, set->label, 0, 1});
    const int64_t individuals = fromFile ? distribution->second.individuals : 0;
    try {
      CheckSetArrays(p, individuals);
    } catch (const Failure& failure) {
      throw Failure(place + ": " + AfterColon(failure));
    }
    // A set places at least one individual.
    const double goal = static_cast<double>(RunGoal(std::max<int64_t>(individuals, 1), p.IndFac));
    if (!(goal < kMostIndividualsHandled)) {
      const std::string indFac = place + ": IndFac " + Shortest(static_cast<double>(p.IndFac));
      if (!fromFile)
        throw Failure(indFac + " makes more individuals to handle than the program counts (" + kMostHandledText +
                      "), even for a community of one individual");
      throw Failure(indFac + " x the " + std::to_string(individuals) + " individuals of its distribution makes " +
                    Shortest(goal) + " individuals to handle, more than the program counts (" + kMostHandledText + ")");
    }
  }
}

}  // namespace

void CheckInputFiles(const RunPlan& plan, RunState& state, SetStage& stage) {
  LoadMatrix(plan, state, stage);
  std::map<int32_t, SetDistribution> distributions;
  if (plan.FileSource()) distributions = CheckDistributions(plan, state.parameters);
  stage.Reached("weighing the sets");
  CheckSetsFit(plan, distributions);
}

}  // namespace varokin
