#include "console/template_writer.h"

#include "base/program_end.h"
#include "console/template_lines.h"
#include "io/text_file.h"

namespace varokin {

void TemplateWriter(Console& console) {
  ResultFile file;
  if (!file.Open("Varokin.txt", "Varokin")) {
    console.FreeLine("Error while opening file Varokin.txt");
    FinalEnd();
  }
  for (std::string_view line : TemplateLines()) file.Line(line);
  file.Flush();
  file.Close();
  FinalEnd();
}

}  // namespace varokin
