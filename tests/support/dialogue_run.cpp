/*
 * Plays the parameter dialogue on string streams and hands back its settings and printed text,
 * even when the scripted answers run out midway.
 */
#include "support/dialogue_run.h"

#include <sstream>

#include "control/dialogue.h"
#include "io/text_field.h"

namespace varokin::testing {

DialogueOutcome RunDialogue(const ParameterSet& set, int32_t fileSpecies) {
  std::istringstream in(DialogueAnswers(set));
  std::ostringstream out;
  Console console(in, out);
  RunState state(console, [] { return 0; });
  state.settings.Source = KeywordValue<SpeciesSource>(set.at("Source"));
  state.settings.PrintInitial = KeywordValue<YesNo>(set.at("PrintInitial"));
  state.settings.FileSpecies = fileSpecies;
  DialogueOutcome outcome;
  try {
    ParameterDialogue(state);
  } catch (const ConsoleClosed&) {
    outcome.inputEnded = true;
  }
  outcome.settings = state.settings;
  outcome.console = out.str();
  return outcome;
}

size_t Count(const std::string& text, const std::string& part) {
  size_t count = 0;
  // The search resumes one character after each hit, so overlapping hits count: "aa" occurs twice
  // in "aaa".
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

}  // namespace varokin::testing
