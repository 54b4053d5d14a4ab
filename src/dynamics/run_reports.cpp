/*
 * Formats the run's counters into fixed-width lines for the user. WriteProgressReport picks its
 * form by study mode, while the totals and the two limit messages go to the console alone. These
 * functions change no counters, and ending a run is left to the caller, except that a failed
 * console write in the short progress form ends the program.
 */
#include "dynamics/run_reports.h"

#include <string>

#include "base/program_end.h"
#include "io/field_format.h"
#include "results/sample_state.h"
#include "results/succession_file.h"

namespace varokin {

void WriteProgressReport(RunState& state, const DynamicsRun& run) {
  if (state.settings.Succ != StudyMode::succ && state.settings.Succ != StudyMode::main) {
    state.console.Line("Cycle: " + I(run.CycleNumber, 7) + ", Individuals handled: " + I(run.IndividualsHandled, 9));
    // Tested after the write, so a failure shows up at the report that met it; the throw skips
    // everything the caller had still to do.
    if (!state.console.Healthy()) {
      state.console.FreeLine("Error while writing to Succession.txt or to the screen");
      throw ProgramEnd{ProgramEnd::WaitOnly};
    }
    return;
  }
  // Births and deaths share one figure for the current cycle only: 120 births and 118 deaths print
  // as 238.
  WriteCycleLine(state, "Cycle:" + I(run.CycleNumber, 7) + ", Ind.: " + I(run.IndividualsHandled, 8) +
                            ", Births/Deaths: " + I(run.cycle.births + run.cycle.deaths, 7) +
                            ", Immigr/Emigr: " + I(run.cycle.immigrations, 7));
  WriteSampleState(state, SampleStateMode::Normal);
}

void WriteFinalReport(RunState& state, const RunTotals& totals) {
  Console& console = state.console;
  // The labels are padded to one length so that the 9-wide numbers line up in a column.
  console.Line("Number of births:                    " + I(totals.births, 9));
  console.Line("Number of deaths:                    " + I(totals.deaths, 9));
  console.Line("Number of emigrations:               " + I(totals.emigrations, 9));
  console.Line("Number of births after emigrations:  " + I(totals.birthsAfterEmigrations, 9));
  console.Line("Number of immigrations:              " + I(totals.immigrations, 9));
  console.Line("Number of deaths after immigrations: " + I(totals.deathsAfterImmigrations, 9));
  console.Line("");
}

void WriteEventLimitMessage(RunState& state) {
  state.console.FreeLine("Number of trials exceeded maximum.");
  state.console.FreeLine("Probably grid ill constructed having too many zero cells.");
  state.console.FreeLine("Results might be unreliable, Return to main program.");
}

// RunCycles signals this limit both when speciation finds no row left and when the species count
// reaches its own limit.
void WriteSpeciesLimitMessage(RunState& state) { state.console.FreeLine("Number of new species exceeds maximum"); }

}  // namespace varokin
