// The program driver: start-up, menu, opening questions, the loop over
// parameter sets and the ways the program ends.
#pragma once

#include <cstdint>
#include <functional>
#include <istream>
#include <optional>
#include <ostream>

#include "base/engine_kind.h"

namespace varokin {

// Runs the whole program on the given console streams with the given random
// seed; secondsOfDay reads the wall clock; engine computes the dynamics (the
// result files are the same with either). Returns the exit status (0).
int RunProgram(std::istream& in, std::ostream& out, int32_t seed, std::function<int32_t()> secondsOfDay,
               EngineKind engine = EngineKind::fast);

// Only the questions of a run: start-up, the menu (whose answer "b" writes
// the template and ends), the opening questions, the first parameter set
// (a batch line, or the dialogue) and the matrix file name when the set
// asks for it; then the end sequence, without any stage of the set. The
// console answers can be tried this way without the runs they describe.
int RunQuestions(std::istream& in, std::ostream& out, int32_t seed, std::function<int32_t()> secondsOfDay);

// The console program as it has always been started: the seed from --seed
// or the clock (named on err), the wall clock, the console on in and out.
int ConsoleProgram(std::optional<uint32_t> seed, EngineKind engine, std::istream& in, std::ostream& out,
                   std::ostream& err);

}  // namespace varokin
