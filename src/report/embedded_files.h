// Files the program carries in itself: the plotting libraries and the
// script and style of the browser report. The build makes their bytes into
// a source (cmake/embed_files.cmake), so an installed varokin needs no data
// folder beside it.
#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace varokin {

struct EmbeddedFile {
  std::string_view name;
  std::string_view bytes;
};

std::span<const EmbeddedFile> EmbeddedFiles();

// The bytes of the file of that name; nothing when the build did not carry it.
std::optional<std::string_view> EmbeddedFileNamed(std::string_view name);

}  // namespace varokin
