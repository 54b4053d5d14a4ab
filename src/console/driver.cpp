#include "console/driver.h"

#include <csignal>
#include <iostream>
#include <new>

#include "base/program_end.h"
#include "base/random_stream.h"
#include "community/assemblage_line.h"
#include "community/mainland_matrix.h"
#include "console/batch_file.h"
#include "console/dialogue.h"
#include "console/opening_questions.h"
#include "console/template_writer.h"
#include "io/failure.h"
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
  state.parameters.FileSpecies = 0;
}

// The next batch line, or the parameter dialogue, read into the parameters
// and made the settings of the next set (a dialogue's set keeps number 0).
void ReadParameterSet(RunState& state) {
  RunParameters& p = state.parameters;
  if (p.BatchRun == YesNo::yes) {
    state.settings = NextBatchSet(state.console, state.inputs.batch, state.clock, state.files.succession, p,
                                  state.settings.ModelNo + 1);
  } else {
    state.settings = DialogueSet(state.console, p, state.files.succession, state.settings.ModelNo);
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
  if (state.parameters.BatchRun != YesNo::yes) FinalEnd();
  if (FileSource(state.parameters)) MoveToNextDistribution(state.parameters, state.inputs.distribution);
}

void MenuAndOpeningQuestions(RunState& state) {
  if (!MainMenu(state.console)) TemplateWriter();
  OpeningQuestions(state.console, state.parameters, state.files, state.inputs);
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

// The end sequence after the program's work or a failure's message: the
// elapsed-time line (unless the failure ends without it), the files closed,
// the wait for Enter.
void EndSequence(RunState& state, Failure::Ending ending) {
  if (ending == Failure::Ending::withElapsedTime) ElapsedTimeLine(state.console, state.clock);
  CloseAllFiles(state.console, state.files, state.inputs);
  try {
    state.console.WaitForEnter();
  } catch (const ConsoleClosed&) {
  }
}

// Runs the part of the program given, from start-up to one of the ways to
// end: the end sequence runs however the part ends, after the message of a
// failure.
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
    } catch (const std::bad_alloc&) {
      throw Failure("Not enough memory for the arrays of this parameter set");
    }
  } catch (const ProgramEnd&) {
    EndSequence(state, Failure::Ending::withElapsedTime);
  } catch (const ConsoleClosed&) {
    // No answer can come: the files are closed and nothing is waited for.
    CloseAllFiles(console, state.files, state.inputs);
  } catch (const Failure& failure) {
    PrintMessage(console, failure);
    EndSequence(state, failure.EndsWith());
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

int ConsoleProgram(std::optional<uint32_t> seed, EngineKind engine, std::istream& in, std::ostream& out,
                   std::ostream& err) {
  const int32_t start = seed ? static_cast<int32_t>(*seed) : SeedFromClock();
  err << "varokin: random seed " << static_cast<uint32_t>(start) << "\n";
  std::ios::sync_with_stdio(false);
  return RunProgram(in, out, start, WallClockSecondsOfDay, engine);
}

}  // namespace varokin
