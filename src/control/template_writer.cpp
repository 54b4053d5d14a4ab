/*
 * Writes the template lines to Varokin.txt and calls FinalEnd, also when the file cannot be
 * opened, after a message on the console.
 */
#include "control/template_writer.h"

#include "base/program_end.h"
#include "control/template_lines.h"

namespace varokin {

void TemplateWriter(RunState& state) {
  ResultFile file;
  if (!file.Open("Varokin.txt", "Varokin")) {
    state.console.FreeLine("Error while opening file Varokin.txt");
    FinalEnd();
  }
  for (std::string_view line : TemplateLines()) file.Line(line);
  file.Flush();
  file.Close();
  FinalEnd();
}

}  // namespace varokin
