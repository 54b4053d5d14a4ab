#include "run/run_opening.h"

#include "session/end_sequence.h"
#include "session/result_file_opening.h"

namespace varokin {

std::vector<PartFile> OpenRun(const RunPlan& plan, RunState& state, DistributionCursor& cursor, SetStage& stage,
                              RunFiles& files, bool resumed) {
  const RunOptions& o = plan.options;
  const RunParameters& s = state.parameters;
  if (resumed) files.HoldBack(true, true);
  stage.Reached("opening the result files");
  OpenDistributionResultFile(s, state.files);
  if (s.PrintGrid == YesNo::yes) OpenGridResultFile(s, state.files);
  if (plan.FileSource()) {
    stage.Reached("reading the title line of the assemblage file " + o.distribution);
    if (!cursor.Open(o.distribution, plan.AssemblageFile()))
      throw Failure("cannot open the distribution file " + o.distribution);
  }
  if (o.oneStream && plan.batchFile) {
    std::string header;
    if (!state.inputs.batch.Open(o.params) || !state.inputs.batch.ReadLine(header))
      throw Failure("cannot read the batch file " + o.params);
  }
  stage.Reached("opening the result files");
  OpenSetResultFiles(s, state.files);
  // The console program opens the Succession file (which has no headings)
  // at its first set; here it opens with the others, so that every result
  // file is there before any set runs, whichever process runs the sets.
  OpenResultFile(s.Ending, state.files.succession, "Succession");
  if (!o.noTables) {
    files.OpenTables(state.engine, resumed);
    if (resumed) files.HoldBack(true, true);
  }
  // The headings are on the disk before their lengths are taken as complete.
  FlushResultFiles(state.files);
  files.NoteCompleteSizes();
  std::vector<PartFile> headings = files.PartFiles();
  if (JournalKeeper* journal = files.Journal()) journal->Opened(files.JournalFiles());
  return headings;
}

}  // namespace varokin
