// `varokin template [FILE]`: the template batch file written without a
// question, or with --table the same sets as a parameter table.
#pragma once

#include <ostream>
#include <string>

namespace varokin {

// Writes the template batch file and names it on out. 0, or 1 (with one line
// on err) when the file cannot be written.
int TemplateCommand(const std::string& file, std::ostream& out, std::ostream& err);

// `varokin template --table [FILE]`: the template's sets as a parameter table
// that runs as it is; named on out. 0, or 1 when the file cannot be written.
int TemplateTableCommand(const std::string& file, std::ostream& out, std::ostream& err);

}  // namespace varokin
