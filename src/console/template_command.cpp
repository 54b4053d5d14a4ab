/*
 * Writes the template as a batch file or as a table and turns the outcome into an exit status with
 * one line of text.
 */
#include "console/template_command.h"

#include <cerrno>
#include <cstring>
#include <fstream>

#include "console/template_lines.h"
#include "console/template_table.h"

namespace varokin {

int TemplateCommand(const std::string& file, std::ostream& out, std::ostream& err) {
  // Cleared so that an older error is not reported as the cause; if it is still 0 after a failure,
  // the message says "write failed".
  errno = 0;
  if (!WriteTemplateFile(file)) {
    err << "varokin template: cannot write '" << file << "': " << (errno ? std::strerror(errno) : "write failed")
        << "\n";
    return 1;
  }
  out << file << "\n";
  return 0;
}

int TemplateTableCommand(const std::string& file, std::ostream& out, std::ostream& err) {
  errno = 0;
  std::ofstream table(file, std::ios::out | std::ios::trunc | std::ios::binary);
  table << TemplateTableText();
  // Closing writes out buffered text, so the check must follow it to catch a late failure.
  table.close();
  if (table.fail()) {
    err << "varokin template: cannot write '" << file << "': " << (errno ? std::strerror(errno) : "write failed")
        << "\n";
    return 1;
  }
  out << file << "\n";
  return 0;
}

}  // namespace varokin
