/*
 * Keeps the record of one submission as indented JSON in the parts folder. WriteSubmission turns a
 * Submission into that text and replaces the file; ReadSubmission takes the same keys back into a
 * Submission, so a key added, renamed or retyped on one side has to change on the other. The two
 * share the file's name and the format number, and they report failure differently: the writer
 * throws a FileProblem, the reader returns one.
 */
#include "run/slurm/submission.h"

#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "io/durable_file.h"

namespace varokin {

namespace {

using Json = nlohmann::ordered_json;
constexpr int kSubmissionFormat = 1;

}  // namespace

void WriteSubmission(const std::filesystem::path& folder, const Submission& s) {
  Json run = Json::object();
  // An ordered JSON object keeps these fields in the order they are added, so the reader gets them
  // back in the order the submission had them.
  for (const auto& [name, value] : s.run) run[name] = value;
  Json arrays = Json::array();
  for (size_t i = 0; i < s.arrays.size(); ++i) {
    const JobArray& a = s.arrays[i];
    // An array without a job ID yet is written with an empty one, so there may be fewer IDs than
    // arrays; after reading, both lists have the same length.
    arrays.push_back({{"job", i < s.arrayJobs.size() ? s.arrayJobs[i] : ""},
                      {"first_task", a.first},
                      {"last_task", a.last},
                      {"tasks_per_element", a.perElement},
                      {"offset", a.offset},
                      {"elements", a.elements},
                      {"memory_mb", a.megabytes}});
  }
  const Json text{{"varokin_submission", kSubmissionFormat},
                  {"program", s.program},
                  {"workdir", s.workdir},
                  {"params", s.params},
                  {"options", s.options},
                  {"parts", s.parts},
                  {"out", s.out},
                  {"name", s.name},
                  {"tasks", s.tasks},
                  {"run", run},
                  {"sbatch", s.sbatch},
                  {"arrays", arrays},
                  {"merge", {{"job", s.mergeJob}, {"memory_mb", s.mergeMegabytes}}}};
  const std::filesystem::path path = folder / kSubmissionName;
  if (const int failure = ReplaceFileDurably(path, text.dump(2) + "\n"); failure != 0)
    throw FileProblem("cannot write " + path.string() + ": " + std::strerror(failure));
}

Checked<Submission> ReadSubmission(const std::filesystem::path& folder) {
  const std::filesystem::path path = folder / kSubmissionName;
  std::ifstream in(path, std::ios::binary);
  if (!in) return FileProblem("'" + folder.string() + "' holds no " + kSubmissionName + " of varokin slurm submit");
  std::stringstream text;
  text << in.rdbuf();
  try {
    const Json json = Json::parse(text.str());
    // A file of another format number is refused before its other keys are looked at.
    if (json.at("varokin_submission").get<int>() != kSubmissionFormat) throw std::invalid_argument("format");
    Submission s;
    s.program = json.at("program").get<std::string>();
    s.workdir = json.at("workdir").get<std::string>();
    s.params = json.at("params").get<std::string>();
    s.options = json.at("options").get<std::vector<std::string>>();
    s.parts = json.at("parts").get<std::string>();
    s.out = json.at("out").get<std::string>();
    s.name = json.at("name").get<std::string>();
    s.tasks = json.at("tasks").get<int32_t>();
    for (const auto& [name, value] : json.at("run").items()) s.run.emplace_back(name, value.get<std::string>());
    s.sbatch = json.at("sbatch").get<std::vector<std::string>>();
    for (const Json& a : json.at("arrays")) {
      // The values go in by position, so their order matters as much as the keys' names.
      s.arrays.push_back({a.at("first_task").get<int32_t>(), a.at("last_task").get<int32_t>(),
                          a.at("tasks_per_element").get<int32_t>(), a.at("offset").get<int32_t>(),
                          a.at("elements").get<int32_t>(), a.at("memory_mb").get<int64_t>()});
      s.arrayJobs.push_back(a.at("job").get<std::string>());
    }
    s.mergeJob = json.at("merge").at("job").get<std::string>();
    s.mergeMegabytes = json.at("merge").at("memory_mb").get<int64_t>();
    if (s.tasks < 1) throw std::invalid_argument("tasks");
    // Bad JSON, an absent key, a value of the wrong type and a task count below 1 all end in the
    // one message below.
    return s;
  } catch (const std::exception&) {
    return FileProblem(path.string() + " is not a submission this program writes");
  }
}

}  // namespace varokin
