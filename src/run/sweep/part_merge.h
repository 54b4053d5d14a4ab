// `varokin merge PART... --out DIR`: the part folders of a run's tasks, each
// written by `run --task I`, checked completely to be the whole of one run
// (every file against its checksum, every task once and where the run's
// numbering puts it, the same headings in every part) before anything is
// written, then joined in task order into the result files and tables one
// run of all its tasks writes, byte for byte.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace varokin {

// Joins the parts in `folders` into the result files and tables in outDir
// and names the files on out. An outDir that holds files already is
// refused unless force. 0; 1 a file could not be written (outDir is left as
// it was); 2 the parts are not the whole of one run, one of them is not what
// its part.json says, or outDir may not be written (one line on err naming
// every fault found; outDir is left as it was).
int MergeCommand(const std::vector<std::string>& folders, const std::string& outDir, bool force, std::ostream& out,
                 std::ostream& err);

// "4, 7-9" for the numbers 4, 7, 8, 9 (ascending); with separator "," and
// no blanks, "4,7-9", as Slurm's --array takes them.
std::string NumberRanges(const std::vector<int32_t>& numbers, const std::string& separator = ", ");

}  // namespace varokin
