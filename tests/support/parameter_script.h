// Scripted answers for one parameter set: the same set as console answers
// of the dialogue and as a one-line batch file, for whole-program runs.
#pragma once

#include <map>
#include <string>

namespace varokin::testing {

// Batch column name -> answer text, plus "Source", "PrintInitial" and
// "PrintGrid". An answer may hold several lines (rejected answers first);
// the last line is the one the set keeps.
using ParameterSet = std::map<std::string, std::string>;

// A set valid for every design: a 10 x 10 grid, ten species, homogeneous
// habitat, no succession study.
ParameterSet BaseSet();
ParameterSet With(ParameterSet set, const ParameterSet& changes);

// The answers of the dialogue alone, in its order and with its skips.
std::string DialogueAnswers(const ParameterSet& set);

// Whole-program answers: menu, opening questions with ending "E", then the
// dialogue (or the batch file "b.txt"), then Enter at the end.
std::string DialogueRunAnswers(const ParameterSet& set);
std::string BatchRunAnswers(const ParameterSet& set);
// The batch file: header line and the set's 35 columns.
std::string BatchFile(const ParameterSet& set);

// Input files of a run of the set: the distribution file for sources "m"
// and "o", plus the batch file when asked.
std::map<std::string, std::string> InputFiles(const ParameterSet& set, bool batch);

}  // namespace varokin::testing
