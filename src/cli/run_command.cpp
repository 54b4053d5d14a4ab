#include <algorithm>
#include <filesystem>

#include "cli/commands.h"
#include "cli/file_text.h"
#include "control/parameter_sets.h"

namespace varokin {

namespace {

// The first usage problem of the options themselves, before any file is read.
std::string OptionProblem(const RunOptions& o) {
  const bool fileSource = o.source == 'm' || o.source == 'o';
  if (fileSource && o.distribution.empty())
    return std::string("--source ") + o.source + " needs --distribution FILE (the rank-order distributions)";
  if (!fileSource && !o.distribution.empty()) return "--distribution is used only with --source m or o";
  if (!fileSource && o.bodyWeights) return "--body-weights is used only with --source m or o";
  if (o.oneStream && !o.sets.empty())
    return "--one-stream runs all sets in one random stream and cannot be combined with --sets";
  std::error_code error;
  if (std::filesystem::exists(o.outDir, error) && !std::filesystem::is_directory(o.outDir, error))
    return "--out '" + o.outDir + "' is not a directory";
  return {};
}

}  // namespace

int RunCommand(const RunOptions& o, std::ostream& err) {
  auto usage = [&err](const std::string& problem) {
    err << "varokin run: " << problem << "\n";
    return 2;
  };
  if (const std::string problem = OptionProblem(o); !problem.empty()) return usage(problem);
  std::string why;
  const auto text = ReadTextFile(o.params, why);
  if (!text) return usage("cannot read PARAMS '" + o.params + "': " + why);
  if (!o.distribution.empty() && !ReadableFile(o.distribution, why))
    return usage("cannot read --distribution '" + o.distribution + "': " + why);
  if (!o.matrix.empty() && !ReadableFile(o.matrix, why))
    return usage("cannot read --matrix '" + o.matrix + "': " + why);

  const ParameterSets sets = ReadParameterSets(o.params, *text, o.source != 'g');
  for (const std::string& warning : sets.warnings) err << "warning: " << warning << "\n";
  if (sets.error) {
    err << *sets.error << "\n";
    return 2;
  }
  const auto count = static_cast<int32_t>(sets.sets.size());
  if (!o.sets.empty() && o.sets.back() > count)
    return usage("--sets names set " + std::to_string(o.sets.back()) + ", but '" + o.params + "' has " +
                 std::to_string(count) + (count == 1 ? " set" : " sets"));
  for (const ParameterSet& set : sets.sets) {
    const bool chosen = o.sets.empty() || std::binary_search(o.sets.begin(), o.sets.end(), set.number);
    if (chosen && set.settings.Succ == StudyMode::main && o.matrix.empty())
      return usage("set " + std::to_string(set.number) +
                   " runs the mainland study (Succ main) and needs --matrix FILE");
  }
  err << "varokin run: '" << o.params << "' checks out (" << count << (count == 1 ? " set" : " sets")
      << "), but running parameter sets from the command line is not built yet: nothing was run\n";
  return 2;
}

}  // namespace varokin
