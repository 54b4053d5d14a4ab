// The ten lines of the template batch file: the column header and five
// example parameter sets separated by lines holding one blank.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace varokin {

const std::vector<std::string_view>& TemplateLines();

// Writes the template lines to the file at path, replacing an existing file.
// False (with errno telling why) when the file cannot be written.
bool WriteTemplateFile(const std::string& path);

}  // namespace varokin
