/*
 * Loads a file in one piece, after checks that turn common failures into a short reason.
 * ReadTextFile runs WhyUnreadable first, so the size and the contents are asked only of a path
 * that has just been found to be a regular file that opens.
 */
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

std::optional<FileProblem> WhyUnreadable(const std::string& path) {
  std::error_code error;
  const auto status = std::filesystem::status(path, error);
  if (!std::filesystem::exists(status)) return FileProblem("no such file");
  if (!std::filesystem::is_regular_file(status)) return FileProblem("not a regular file");
  std::ifstream file(path, std::ios::binary);
  if (!file) return FileProblem(std::strerror(errno));
  return std::nullopt;
}

Checked<std::string> ReadTextFile(const std::string& path) {
  if (std::optional<FileProblem> problem = WhyUnreadable(path)) return *problem;
  std::error_code error;
  // The limit itself is allowed: a file of exactly 67108864 bytes is still read.
  if (std::filesystem::file_size(path, error) > kLargestFile) return FileProblem("larger than 64 MiB");
  std::ifstream file(path, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (file.bad()) return FileProblem("cannot be read");
  return text;
}

}  // namespace varokin
