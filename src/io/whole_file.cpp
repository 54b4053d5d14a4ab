#include "io/whole_file.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace varokin {

namespace {

constexpr uintmax_t kLargestFile = 64u << 20;

}  // namespace

bool ReadableFile(const std::string& path, std::string& why) {
  std::error_code error;
  const auto status = std::filesystem::status(path, error);
  if (!std::filesystem::exists(status)) {
    why = "no such file";
    return false;
  }
  if (!std::filesystem::is_regular_file(status)) {
    why = "not a regular file";
    return false;
  }
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    why = std::strerror(errno);
    return false;
  }
  return true;
}

std::optional<std::string> ReadTextFile(const std::string& path, std::string& why) {
  if (!ReadableFile(path, why)) return std::nullopt;
  std::error_code error;
  if (std::filesystem::file_size(path, error) > kLargestFile) {
    why = "larger than 64 MiB";
    return std::nullopt;
  }
  std::ifstream file(path, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (file.bad()) {
    why = "cannot be read";
    return std::nullopt;
  }
  return text;
}

}  // namespace varokin
