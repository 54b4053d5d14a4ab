#include "run/sweep/part_lines.h"

#include <utility>

namespace varokin {

// Reads each file of a part into memory once, keyed by the name the part gives it; later lookups
// return references into that map, valid while the PartLines lives.
PartLines::PartLines(const std::filesystem::path& folder, const PartInfo& info, std::string named)
    : named_(std::move(named)) {
  for (const PartFile& file : info.files) {
    Checked<PartText> text = ReadPartFile(folder, file);
    if (!text) throw text.Problem();
    files_[file.name] = std::move(*text);
  }
}

const PartText& PartLines::Of(const std::string& name) const {
  const auto found = files_.find(name);
  if (found == files_.end()) throw FileProblem(named_ + " has no " + name);
  return found->second;
}

}  // namespace varokin
