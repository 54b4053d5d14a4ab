/*
 * Searches the embedded files in order and returns the first whose name matches exactly.
 */
#include "report/embedded_files.h"

namespace varokin {

std::optional<std::string_view> EmbeddedFileNamed(std::string_view name) {
  for (const EmbeddedFile& file : EmbeddedFiles())
    if (file.name == name) return file.bytes;
  return std::nullopt;
}

}  // namespace varokin
