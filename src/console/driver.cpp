#include "console/driver.h"

#include <csignal>
#include <new>

#include "base/program_end.h"
#include "community/assemblage_line.h"
#include "community/mainland_matrix.h"
#include "console/batch_file.h"
#include "console/dialogue.h"
#include "console/opening_questions.h"
#include "console/template_writer.h"
#include "results/fixed_width_recorder.h"
#include "session/end_sequence.h"
#include "session/pipeline.h"

namespace varokin {

namespace {

void StartUp(RunState& state, int32_t seed) {
  state.random.SetSeed(seed);
  state.clock.start = state.clock.secondsOfDay();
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

// The next batch line, or the parameter dialogue, made a complete set.
void ReadParameterSet(RunState& state) {
  RunSettings& p = state.settings;
  if (p.BatchRun == YesNo::yes) {
    NextBatchSet(state.console, state.inputs.batch, state.clock, state.files.succession, p);
  } else {
    ParameterDialogue(state.console, p, state.files.succession);
    CapSampleSizes(p);
  }
}

// The mainland study needs the matrix file, read once per program run.
bool MatrixFileNeeded(const RunState& state) {
  return state.settings.Succ == StudyMode::main && !state.mainland.MainlandLoaded;
}

void NextParameterSet(RunState& state) {
  ReadParameterSet(state);
  if (MatrixFileNeeded(state)) {
    AskMatrixFile(state.console, state.inputs.matrix);
    ReadMainlandMatrix(state.settings.Areal, state.console, state.inputs.matrix, state.mainland);
  }
}

void EndOfSet(RunState& state) {
  if (state.settings.BatchRun != YesNo::yes) FinalEnd();
  if (FileSource(state.settings)) MoveToNextDistribution(state.settings, state.console, state.inputs.distribution);
}

void MenuAndOpeningQuestions(RunState& state) {
  if (!MainMenu(state.console)) TemplateWriter(state.console);
  OpeningQuestions(state.console, state.settings, state.files, state.inputs);
}

void WholeRun(RunState& state) {
  MenuAndOpeningQuestions(state);
  FixedWidthRecorder recorder(state.files);
  for (;;) {
    NextParameterSet(state);
    RunPipeline(state, recorder);
    FlushResultFiles(state.files);
    EndOfSet(state);
  }
}

void QuestionPhase(RunState& state) {
  MenuAndOpeningQuestions(state);
  ReadParameterSet(state);
  if (MatrixFileNeeded(state)) AskMatrixFile(state.console, state.inputs.matrix);
  FinalEnd();
}

// Runs the part of the program given, from start-up to one of the ways to
// end: the end sequence runs however the part ends.
int RunWithEndSequence(std::istream& in, std::ostream& out, int32_t seed, std::function<int32_t()> secondsOfDay,
                       EngineKind engine, void (*part)(RunState&)) {
  // A result file that outgrows the process's file-size limit then fails
  // its write (and ends the program with the message naming it) instead of
  // the whole process being stopped by the signal.
  std::signal(SIGXFSZ, SIG_IGN);
  Console console(in, out);
  RunState state(console, std::move(secondsOfDay));
  state.engine = engine;
  try {
    try {
      StartUp(state, seed);
      part(state);
    } catch (const WriteFailure& failure) {
      console.FreeLine("Error while writing to file " + failure.stem + ".txt");
      throw ProgramEnd{ProgramEnd::WaitOnly};
    } catch (const std::bad_alloc&) {
      console.FreeLine("Not enough memory for the arrays of this parameter set");
      throw ProgramEnd{ProgramEnd::Final};
    }
  } catch (const ProgramEnd& end) {
    if (end.kind == ProgramEnd::Final) ElapsedTimeLine(console, state.clock);
    CloseAllFiles(console, state.files, state.inputs);
    try {
      console.WaitForEnter();
    } catch (const ConsoleClosed&) {
    }
  } catch (const ConsoleClosed&) {
    CloseAllFiles(console, state.files, state.inputs);
  }
  out.flush();
  return 0;
}

}  // namespace

int RunProgram(std::istream& in, std::ostream& out, int32_t seed, std::function<int32_t()> secondsOfDay,
               EngineKind engine) {
  return RunWithEndSequence(in, out, seed, std::move(secondsOfDay), engine, WholeRun);
}

int RunQuestions(std::istream& in, std::ostream& out, int32_t seed, std::function<int32_t()> secondsOfDay) {
  return RunWithEndSequence(in, out, seed, std::move(secondsOfDay), EngineKind::fast, QuestionPhase);
}

}  // namespace varokin
