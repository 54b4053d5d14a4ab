/*
 * Runs the whole program: start-up, menu and opening questions, then one parameter set after
 * another. The loop over sets has no exit of its own and is left only by an exception. RunProgram
 * turns ProgramEnd and ConsoleClosed into closed files and a return value of 0. A single RunState
 * passes by reference through every stage, so whatever one set leaves in it meets the next.
 */
#include "control/driver.h"

#include <new>

#include "community/distribution_file.h"
#include "community/mainland_matrix.h"
#include "community/set_arrays.h"
#include "control/batch_file.h"
#include "control/dialogue.h"
#include "control/end_sequence.h"
#include "control/opening_questions.h"
#include "control/pipeline.h"
#include "control/program_end.h"
#include "control/template_writer.h"
#include "io/text_field.h"

namespace varokin {

namespace {

void StartUp(RunState& state, int32_t seed) {
  state.random.SetSeed(seed);
  state.RunClock = state.secondsOfDay();
  Console& console = state.console;
  console.FreeLine("*******************************************************");
  console.FreeLine("*                                                     *");
  console.FreeLine("");
  console.FreeLine("*                                                     *");
  console.FreeLine("");
  console.FreeLine("");
  console.FreeLine("*                                                     *");
  console.FreeLine("*******************************************************");
  console.Line("");
  state.settings.FileSpecies = 0;
}

void NextParameterSet(RunState& state) {
  RunSettings& p = state.settings;
  if (Is(p.BatchRun, "yes")) {
    NextBatchSet(state);
  } else {
    ParameterDialogue(state);
    CapSampleSizes(p);
  }
  // The flag lives in the run state, so a matrix loaded for an earlier set is not asked for again.
  if (Is(p.Succ, "main") && !state.mainland.MainlandLoaded) {
    AskMatrixFile(state);
    ReadMainlandMatrix(state);
  }
}

void EndOfSet(RunState& state) {
  if (!Is(state.settings.BatchRun, "yes")) FinalEnd();
  ReleaseSetArrays(state);
  if (!FileSource(state.settings)) return;
  const std::string& ending = state.settings.Ending;
  // Searching backwards from position 0 tests the prefix alone: "Assem" and "assem" match, while
  // "ASSEM" does not and rewinds the file instead.
  if (ending.rfind("Ass", 0) == 0 || ending.rfind("ass", 0) == 0) {
    ReadNextAssemblageLine(state);
  } else {
    state.inputs.distribution.Rewind();
  }
}

}  // namespace

int RunProgram(std::istream& in, std::ostream& out, int32_t seed, std::function<int32_t()> secondsOfDay,
               EngineKind engine) {
  Console console(in, out);
  RunState state(console, std::move(secondsOfDay));
  state.engine = engine;
  try {
    // The inner handlers turn their failures into ProgramEnd. A throw from a handler passes by its
    // sibling handlers, so it takes an enclosing try to catch it.
    try {
      StartUp(state, seed);
      if (!MainMenu(state)) TemplateWriter(state);
      OpeningQuestions(state);
      for (;;) {
        NextParameterSet(state);
        RunPipeline(state);
        FlushResultFiles(state);
        EndOfSet(state);
      }
    } catch (const WriteFailure& failure) {
      console.FreeLine("Error while writing to file " + failure.stem + ".txt");
      throw ProgramEnd{ProgramEnd::WaitOnly};
    } catch (const std::bad_alloc&) {
      console.FreeLine("Not enough memory for the arrays of this parameter set");
      throw ProgramEnd{ProgramEnd::Final};
    }
  } catch (const ProgramEnd& end) {
    if (end.kind == ProgramEnd::Final) ElapsedTimeLine(state);
    CloseAllFiles(state);
    // A ConsoleClosed thrown here would not reach the handler below, which belongs to the same
    // try, and would escape from RunProgram.
    try {
      console.WaitForEnter();
    } catch (const ConsoleClosed&) {
    }
  } catch (const ConsoleClosed&) {
    CloseAllFiles(state);
  }
  out.flush();
  return 0;
}

}  // namespace varokin
