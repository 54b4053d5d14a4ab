// A task's part read to be joined: the lines its task wrote into each of its
// files after their headings. Parts join the files of their run in task
// order in one way, whether the run's tasks ran at once in processes of
// their own (each part joined as soon as it and every task before it are
// done) or one by one on a cluster and are merged (`varokin merge`).
#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "run/sweep/task_part.h"

namespace varokin {

class PartLines {
 public:
  // Reads every file that info (the folder's part.json) names. named: the
  // part as messages name it ("'parts/3'"). Throws FileProblem when a file
  // cannot be read or is shorter than its headings.
  PartLines(const std::filesystem::path& folder, const PartInfo& info, std::string named);

  // The headings, and the task's lines after them, of the file `name` as
  // the part names it ("Analysisp.txt", "tables/sets.csv"). Throws
  // FileProblem ("'parts/3' has no Analysisp.txt") when the part holds no
  // such file.
  const std::string& HeadingsOf(const std::string& name) const { return Of(name).headings; }
  const std::string& LinesOf(const std::string& name) const { return Of(name).lines; }

 private:
  const PartText& Of(const std::string& name) const;

  std::string named_;
  std::map<std::string, PartText> files_;
};

}  // namespace varokin
