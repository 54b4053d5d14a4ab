#include "run/sweep/task_part.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace varokin {

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

constexpr int kPartFormat = 1;

std::string SetsText(const std::vector<int32_t>& sets) {
  if (sets.empty()) return "all";
  std::string text;
  for (int32_t set : sets) text += (text.empty() ? "" : ",") + std::to_string(set);
  return text;
}

std::string YesNoText(bool value) { return value ? "yes" : "no"; }

// A name of a part's file: a plain file name, or one in the folder
// "tables", of letters, digits, '.', '-' and '_' (no "..", no absolute path).
bool SafeFileName(const std::string& name) {
  std::string_view rest = name;
  if (rest.rfind("tables/", 0) == 0) rest.remove_prefix(7);
  if (rest.empty() || rest == "." || rest == "..") return false;
  for (char c : rest) {
    const bool plain =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '_';
    if (!plain) return false;
  }
  return true;
}

std::string ErrorText() { return std::strerror(errno); }

}  // namespace

std::string FileChecksum(const std::string& name) {
  if (name.empty()) return "";
  std::ifstream in(name, std::ios::binary);
  if (!in) return "unreadable";
  uint64_t hash = 0xcbf29ce484222325ULL;
  char buffer[65536];
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    for (std::streamsize i = 0; i < in.gcount(); ++i) {
      hash ^= static_cast<unsigned char>(buffer[i]);
      hash *= 0x100000001b3ULL;
    }
  }
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return std::string("fnv1a64:") + text;
}

RunIdentity IdentityOfRun(const RunOptions& o) {
  return {
      {"program_version", VAROKIN_VERSION},
      {"parameter_file", FileChecksum(o.params)},
      {"seed", o.seed ? std::to_string(*o.seed) : ""},
      {"engine", std::string(EngineName(o.engine))},
      {"replicates", std::to_string(o.replicates)},
      {"sets", SetsText(o.sets)},
      {"source", std::string(1, o.source)},
      {"distribution_file", FileChecksum(o.distribution)},
      {"body_weights", YesNoText(o.bodyWeights)},
      {"matrix_file", FileChecksum(o.matrix)},
      {"initial", YesNoText(o.initial)},
      {"grid_file", YesNoText(o.gridFile)},
      {"tables", YesNoText(!o.noTables)},
      {"ending", o.ending},
  };
}

bool WritePartInfo(const fs::path& folder, const PartInfo& info, std::string& problem) {
  Json run = Json::object();
  for (const auto& [name, value] : info.run) run[name] = value;
  Json files = Json::array();
  for (const PartFile& file : info.files) files.push_back({{"name", file.name}, {"heading_bytes", file.heading}});
  const Json part = {
      {"varokin_part", kPartFormat}, {"run", run},    {"task", info.task}, {"tasks", info.tasks}, {"set", info.set},
      {"replicate", info.replicate}, {"files", files}};
  const fs::path path = folder / kPartInfoName;
  const fs::path temporary = folder / (std::string(kPartInfoName) + ".new");
  errno = 0;
  {
    std::ofstream out(temporary, std::ios::out | std::ios::trunc | std::ios::binary);
    out << part.dump(2) << '\n';
    out.flush();
    if (!out) {
      problem = "cannot write " + temporary.string() + ": " + ErrorText();
      return false;
    }
  }
  std::error_code error;
  fs::rename(temporary, path, error);
  if (error) {
    problem = "cannot write " + path.string() + ": " + error.message();
    return false;
  }
  return true;
}

std::optional<PartInfo> ReadPartInfo(const fs::path& folder, std::string& problem) {
  const fs::path path = folder / kPartInfoName;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    problem = "'" + folder.string() + "' is no complete part folder (it has no " + kPartInfoName + ")";
    return std::nullopt;
  }
  std::stringstream text;
  text << in.rdbuf();
  const Json part = Json::parse(text.str(), nullptr, false);
  auto broken = [&](const std::string& what) {
    problem = path.string() + " is not a part's description: " + what;
    return std::nullopt;
  };
  if (part.is_discarded() || !part.is_object()) return broken("not JSON");
  if (!part.contains("varokin_part") || part["varokin_part"] != kPartFormat)
    return broken("not of a part format this program reads");
  PartInfo info;
  try {
    for (const auto& [name, value] : part.at("run").items()) info.run.emplace_back(name, value.get<std::string>());
    info.task = part.at("task").get<int32_t>();
    info.tasks = part.at("tasks").get<int32_t>();
    info.set = part.at("set").get<int32_t>();
    info.replicate = part.at("replicate").get<int32_t>();
    for (const Json& file : part.at("files")) {
      PartFile entry{file.at("name").get<std::string>(), file.at("heading_bytes").get<uintmax_t>()};
      if (!SafeFileName(entry.name)) return broken("the file name '" + entry.name + "' leads out of the folder");
      info.files.push_back(entry);
    }
  } catch (const Json::exception&) {
    return broken("a field is missing or of the wrong kind");
  }
  if (info.tasks < 1 || info.task < 1 || info.task > info.tasks)
    return broken("task " + std::to_string(info.task) + " of " + std::to_string(info.tasks));
  return info;
}

bool ReadPartFile(const fs::path& folder, const PartFile& file, std::string& headings, std::string& lines,
                  std::string& problem) {
  const fs::path path = folder / file.name;
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  if (in) text << in.rdbuf();
  if (!in) {
    problem = "cannot read " + path.string();
    return false;
  }
  std::string all = text.str();
  if (all.size() < file.heading) {
    problem = path.string() + " is shorter than its headings";
    return false;
  }
  headings = all.substr(0, file.heading);
  lines = all.substr(file.heading);
  return true;
}

}  // namespace varokin
