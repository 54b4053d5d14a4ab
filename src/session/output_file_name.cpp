#include "session/output_file_name.h"

namespace varokin {

std::string OutputFileName(std::string_view stem, std::string_view ending) {
  constexpr size_t kNameLength = 50;
  std::string name = std::string(stem) + std::string(ending);
  if (name.size() > kNameLength) name.resize(kNameLength);
  while (!name.empty() && name.back() == ' ') name.pop_back();
  const std::string suffix = ".txt";
  name += suffix.substr(0, kNameLength - name.size());
  return name;
}

}  // namespace varokin
