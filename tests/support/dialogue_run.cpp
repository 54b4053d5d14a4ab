/*
 * Feeds the scripted answers to the real dialogue through string streams and collects what it set
 * and printed. Running out of answers is a result here, not an error.
 */
#include "support/dialogue_run.h"

#include <sstream>

#include "console/dialogue.h"
#include "io/text_field.h"

namespace varokin::testing {

DialogueOutcome RunDialogue(const ParameterSet& set, int32_t fileSpecies) {
  std::istringstream in(DialogueAnswers(set));
  std::ostringstream out;
  Console console(in, out);
  RunParameters parameters;
  ResultFile succession;
  // Source and PrintInitial are put in directly instead of being answered; at throws when the set
  // lacks one.
  parameters.Source = KeywordValue<SpeciesSource>(set.at("Source"));
  parameters.PrintInitial = KeywordValue<YesNo>(set.at("PrintInitial"));
  parameters.FileSpecies = fileSpecies;
  DialogueOutcome outcome;
  try {
    outcome.settings = DialogueSet(console, parameters, succession, 0);
  } catch (const ConsoleClosed&) {
    outcome.inputEnded = true;
    outcome.settings = RunSettings{parameters};
  }
  succession.Close();
  outcome.parameters = parameters;
  outcome.console = out.str();
  return outcome;
}

size_t Count(const std::string& text, const std::string& part) {
  size_t count = 0;
  // Moving on by one character counts overlapping matches too: "aa" occurs twice in "aaa".
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

}  // namespace varokin::testing
