/*
 * Turns a batch file into a table in fixed steps: read, test the encoding, refuse a file that is a
 * table already, read the sets, print. Each failure returns before the print, so out gets either
 * the full table or nothing.
 */
#include "params/convert_command.h"

#include "io/whole_file.h"
#include "params/parameter_sets.h"
#include "params/parameter_table_text.h"

namespace varokin {

int ConvertCommand(const std::string& batchFile, std::ostream& out, std::ostream& err) {
  const Checked<std::string> text = ReadTextFile(batchFile);
  if (!text) {
    err << "varokin convert: cannot read '" << batchFile << "': " << text.Problem().Message() << "\n";
    return 2;
  }
  if (const std::optional<FileProblem> problem = EncodingProblem(batchFile, *text)) {
    err << problem->Message() << "\n";
    return 2;
  }
  if (IsParameterTable(*text)) {
    err << "varokin convert: '" << batchFile << "' is a parameter table already\n";
    return 2;
  }
  const ParameterSets sets = ReadBatchParameters(batchFile, *text);
  // Printed ahead of the error test, so warnings gathered before a bad line still appear.
  for (const std::string& warning : sets.warnings) err << "warning: " << warning << "\n";
  if (sets.error) {
    err << sets.error->Message() << "\n";
    return 2;
  }
  out << ParameterTableText(sets.sets);
  return 0;
}

}  // namespace varokin
