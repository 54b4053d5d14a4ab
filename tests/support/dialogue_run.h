// Runs the parameter dialogue alone on the scripted answers of a set, for
// tests of its questions and values. Sets that open the Succession file
// (a succession or mainland study, or the initial print) belong in
// whole-program runs, which use a temporary working directory.
#pragma once

#include <string>

#include "base/run_settings.h"
#include "support/parameter_script.h"

namespace varokin::testing {

struct DialogueOutcome {
  RunParameters parameters;  // as answered
  // The set's settings as the console program makes them from the answers;
  // when the answers ran out, the parameters answered so far.
  RunSettings settings;
  std::string console;      // the prompts and lines the dialogue printed
  bool inputEnded = false;  // the answers ran out before the dialogue ended
};

// The opening answers Source and PrintInitial are taken from the set.
DialogueOutcome RunDialogue(const ParameterSet& set, int32_t fileSpecies = 0);

// How often a text occurs in another.
size_t Count(const std::string& text, const std::string& part);

}  // namespace varokin::testing
