/*
 * Writes the template lines to Varokin.txt, closes the file and ends the program through FinalEnd,
 * so control does not return to the menu.
 */
#include "console/template_writer.h"

#include "base/program_end.h"
#include "console/template_lines.h"
#include "io/failure.h"
#include "io/text_file.h"

namespace varokin {

void TemplateWriter() {
  ResultFile file;
  if (!file.Open("Varokin.txt", "Varokin")) throw Failure("Error while opening file Varokin.txt");
  for (std::string_view line : TemplateLines()) file.Line(line);
  file.Flush();
  file.Close();
  FinalEnd();
}

}  // namespace varokin
