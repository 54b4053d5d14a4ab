// `varokin merge PART... --out DIR`: the part folders of a run's tasks, each
// written by `run --task I`, checked to be the whole of one run and joined
// in task order into the result files and tables one run of all its tasks
// writes, byte for byte.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace varokin {

// Joins the parts in `folders` into the result files and tables in outDir
// and names the files on out. 0; 1 a file could not be written; 2 the parts
// are not the whole of one run, or one of them cannot be read (one line on
// err).
int MergeCommand(const std::vector<std::string>& folders, const std::string& outDir, std::ostream& out,
                 std::ostream& err);

}  // namespace varokin
