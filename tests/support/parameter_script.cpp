/*
 * Turns one map of named answers into console input or into a one-row batch file, so that both
 * forms describe the same set. Console text carries each answer whole, rejected lines included,
 * while branches and the batch row look at the kept last line. The scripts follow the order and
 * the skips of the questions, because a surplus or absent line would shift every later answer.
 * Names are looked up with at(), so a set that lacks a needed name throws.
 */
#include "support/parameter_script.h"

#include <string_view>

namespace varokin::testing {

namespace {

// BatchFile walks this list for both the header and the values, so a column and its value stay
// aligned.
constexpr const char* kColumns[] = {
    "Areal", "SampA",    "maxSa",  "minSa",   "StepSa",  "IndFac", "Method", "Species", "maxD",
    "minD",  "Dfluc",    "Flucmy", "FlucStD", "DWD",     "SWD",    "Class",  "SWDmy",   "SWDStD",
    "DWDmy", "DWDStD",   "Aggreg", "AreaHet", "RndHet",  "FracM",  "Scale1", "Scale2",  "Birth",
    "mig",   "SpecRate", "DivInd", "DFix",    "GridHet", "SpecM",  "Succ",   "Disp",
};

constexpr const char* kDistributionFile = "dist.txt";

// The kept answer: the last line of a scripted answer.
std::string Kept(const ParameterSet& set, const std::string& name) {
  const std::string& answer = set.at(name);
  // "abc\n10" keeps "10"; an answer without a newline is kept whole, and one that ends in a
  // newline keeps an empty text.
  const size_t newline = answer.rfind('\n');
  return newline == std::string::npos ? answer : answer.substr(newline + 1);
}

bool KeptIs(const ParameterSet& set, const std::string& name, std::initializer_list<std::string_view> values) {
  const std::string kept = Kept(set, name);
  for (std::string_view value : values) {
    if (kept == value) return true;
  }
  return false;
}

std::string OpeningAnswers(const ParameterSet& set, bool batch) {
  std::string out = "s\nE\n" + set.at("PrintInitial") + "\n" + set.at("PrintGrid") + "\n" + set.at("Source") + "\n";
  if (!KeptIs(set, "Source", {"g"})) out += std::string(kDistributionFile) + "\nno\n";
  out += batch ? "yes\nb.txt\n" : "no\n";
  return out;
}

}  // namespace

ParameterSet BaseSet() {
  return {
      {"Source", "g"},     {"PrintInitial", "no"}, {"PrintGrid", "no"}, {"Areal", "10"},   {"SampA", "10"},
      {"maxSa", "10"},     {"minSa", "2"},         {"StepSa", "2"},     {"IndFac", "1.0"}, {"Method", "seq"},
      {"Species", "10"},   {"maxD", "2.0"},        {"minD", "0.0"},     {"Dfluc", "0.0"},  {"Flucmy", "0.5"},
      {"FlucStD", "0.01"}, {"DWD", "power"},       {"SWD", "normal"},   {"Class", "6"},    {"SWDmy", "3.0"},
      {"SWDStD", "1.0"},   {"DWDmy", "0.9"},       {"DWDStD", "0.0"},   {"Aggreg", "2.0"}, {"AreaHet", "0.0"},
      {"RndHet", "rnd"},   {"FracM", "rmd"},       {"Scale1", "1.0"},   {"Scale2", "1.0"}, {"Birth", "0.1"},
      {"mig", "0.05"},     {"SpecRate", "0.001"},  {"DivInd", "sha"},   {"DFix", "0.0"},   {"GridHet", "fix"},
      {"SpecM", "r"},      {"Succ", "no"},         {"Disp", "1.0"},
  };
}

// The set is taken by value, so the caller's set stays unchanged; a name it does not hold yet is
// added.
ParameterSet With(ParameterSet set, const ParameterSet& changes) {
  for (const auto& [name, answer] : changes) set[name] = answer;
  return set;
}

std::string DialogueAnswers(const ParameterSet& set) {
  std::string out;
  const auto ask = [&](std::initializer_list<const char*> names) {
    for (const char* name : names) out += set.at(name) + "\n";
  };
  ask({"Areal", "SampA", "Method", "IndFac"});
  if (KeptIs(set, "Method", {"oct", "ind", "all"})) ask({"DFix"});
  ask({"maxSa", "minSa", "StepSa", "DivInd", "Aggreg", "AreaHet", "FracM", "RndHet"});
  // The number decides, not its spelling: "0.0" and "0" both skip these three. A kept answer that
  // is no number makes stof throw.
  if (std::stof(Kept(set, "AreaHet")) > 0.0f) ask({"Scale1", "Scale2", "GridHet"});
  ask({"Birth", "mig", "SpecRate", "Succ"});
  if (KeptIs(set, "Succ", {"no"})) ask({"PrintInitial"});
  ask({"SpecM", "Disp"});
  const bool generated = KeptIs(set, "Source", {"g"});
  if (generated) ask({"Species"});
  ask({"maxD", "minD"});
  // Sources other than "g" end here, after maxD and minD; the distribution answers below belong to
  // generated species.
  if (!generated) return out;
  ask({"DWD"});
  // The form decides how many parameters follow: one for "power" and "linear", two for "normal"
  // and "logn", none for other words.
  if (KeptIs(set, "DWD", {"power", "linear"})) ask({"DWDmy"});
  if (KeptIs(set, "DWD", {"normal", "logn"})) ask({"DWDmy", "DWDStD"});
  ask({"Dfluc", "Flucmy", "FlucStD", "SWD", "Class", "SWDmy", "SWDStD"});
  return out;
}

std::string DialogueRunAnswers(const ParameterSet& set) {
  return OpeningAnswers(set, false) + DialogueAnswers(set) + "\n";
}

std::string BatchRunAnswers(const ParameterSet& set) { return OpeningAnswers(set, true) + "\n"; }

std::string BatchFile(const ParameterSet& set) {
  std::string header;
  std::string line;
  for (const char* name : kColumns) {
    header += std::string(" ") + name;
    // Rejected answers must stay out of the row, since their newlines would split it.
    line += " " + Kept(set, name);
  }
  return header + "\n" + line + "\n";
}

std::map<std::string, std::string> InputFiles(const ParameterSet& set, bool batch) {
  std::map<std::string, std::string> files;
  if (!KeptIs(set, "Source", {"g"})) files[kDistributionFile] = "Ranks of a test community\n*\n500\n200\n100\n40\n";
  if (batch) files["b.txt"] = BatchFile(set);
  return files;
}

}  // namespace varokin::testing
