// `varokin slurm submit` and `varokin slurm status`: a sweep sent to a Slurm
// cluster in one command (the job scripts, the task arrays, the merge job
// after them, logs in the parts folder), and how its tasks stand, with the
// commands that run the incomplete and missing ones again and release the
// merge job.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "run/plan/run_options.h"

namespace varokin {

struct SubmitOptions {
  RunOptions run;                     // PARAMS, the run's options and --out (the merged results)
  std::string parts;                  // --parts: the tasks' part folders go here (task-I)
  std::optional<int32_t> perElement;  // --tasks-per-job
  std::vector<std::string> sbatch;    // --sbatch, split at blanks
  bool dryRun = false;
};

// Submits the sweep: the job scripts copied into PARTS/jobs, one or more
// task arrays (K tasks to an element, sized for the cluster's MaxArraySize,
// grouped by memory), the merge job after them (afterok), each named after
// the run, logs in PARTS/logs; the job IDs on out ("array 123", "merge
// 124"), what was sent on err, and PARTS/varokin-submission.json. With
// dryRun, the commands that would do it on out, nothing written or sent.
// 0; 1 sbatch failed; 2 a usage or input problem.
int SlurmSubmitCommand(const SubmitOptions& options, std::ostream& out, std::ostream& err);

// Lists the complete, incomplete and missing tasks of the submission in
// PARTS as --array= lists, with the commands that run the others again and
// release the merge job. 0 every task complete; 1 some are not; 2 no
// submission there.
int SlurmStatusCommand(const std::string& parts, std::ostream& out, std::ostream& err);

}  // namespace varokin
