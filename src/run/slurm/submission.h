// What `varokin slurm submit` sent to the cluster, kept in the parts folder
// (varokin-submission.json) so that `varokin slurm status` can tell how the
// tasks stand and give the commands that run the missing ones again and
// release the merge job.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "io/failure.h"
#include "run/slurm/job_arrays.h"
#include "run/sweep/task_part.h"

namespace varokin {

inline constexpr const char* kSubmissionName = "varokin-submission.json";

struct Submission {
  std::string program;               // the varokin the jobs run, absolute
  std::string workdir;               // the folder the jobs run in (the submission's), absolute
  std::string params;                // the parameter file as named there
  std::vector<std::string> options;  // the run's options as words
  std::string parts, out;            // absolute
  std::string name;                  // the jobs' names begin with it
  int32_t tasks = 0;
  IdentityFields run;                  // what every part.json of the run names
  std::vector<std::string> sbatch;     // the user's own sbatch options
  std::vector<JobArray> arrays;        // as submitted
  std::vector<std::string> arrayJobs;  // their job IDs
  int64_t mergeMegabytes = 0;
  std::string mergeJob;
};

// Writes and reads folder/varokin-submission.json; a FileProblem naming the
// file when it cannot be written, or read as one.
void WriteSubmission(const std::filesystem::path& folder, const Submission& submission);
Checked<Submission> ReadSubmission(const std::filesystem::path& folder);

}  // namespace varokin
