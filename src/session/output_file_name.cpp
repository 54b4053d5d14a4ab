#include "session/output_file_name.h"

#include "io/text_field.h"

namespace varokin {

std::string OutputFileName(std::string_view stem, std::string_view ending) {
  constexpr size_t kNameLength = 50;
  std::string name = std::string(stem) + std::string(ending);
  if (name.size() > kNameLength) name.resize(kNameLength);
  name = std::string(TrimmedRight(name));
  const std::string suffix = ".txt";
  name += suffix.substr(0, kNameLength - name.size());
  return name;
}

}  // namespace varokin
