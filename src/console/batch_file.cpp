/*
 * Turns one line of a batch file into the settings of a set. NextBatchSet reads the tokens,
 * ApplyBatchLine decodes them into the parameters, and CompleteBatchSet rescales the grid, runs
 * the checks, derives the settings and echoes them. The caller's RunParameters are changed in
 * place before they are checked, so a failure leaves them partly updated. A failing step throws,
 * and no settings are returned.
 */
#include "console/batch_file.h"

#include <cmath>

#include "community/token_lines.h"
#include "io/batch_line_reader.h"
#include "io/failure.h"
#include "io/field_format.h"
#include "params/batch_columns.h"
#include "params/settings_checks.h"
#include "session/end_sequence.h"
#include "session/output_file_name.h"
#include "session/result_file_opening.h"

namespace varokin {

namespace {

// The message of a check, as it stands (it brings its own leading blank).
[[noreturn]] void Fail(const std::string& message) { throw Failure({{message, false}}); }

}  // namespace

void DecodeBatchLine(RunParameters& parameters, const BatchLine& line) {
  const std::vector<BatchColumn> columns = BatchColumns(parameters);
  const std::vector<std::string>& tokens = line.tokens;
  // The shorter list ends the loop: surplus tokens are ignored, and a short line leaves the
  // remaining parameters as they were. With 35 columns and 30 tokens, the last five keep their
  // values.
  for (size_t k = 0; k < tokens.size() && k < columns.size(); ++k) {
    // Columns before the failing token have already been stored when this throws.
    if (!DecodeBatchToken(columns[k], tokens[k]))
      throw Failure({{"Error while reading program settings: " + tokens[k], true}, {line.text, true}});
  }
}

void RescaleGridForRmd(Console& console, RunParameters& p) {
  if (p.FracM != FractalMethod::rmd) return;
  // Areal is overwritten, so the checks, the derived settings and the echo all work with the
  // rescaled side.
  p.Areal = RmdGridSide(p.Areal);
  console.Line("Gridsize rescaled to " + I(p.Areal, 5) + " x" + I(p.Areal, 5));
}

void ValidateColumnsUpToStudy(const RunParameters& p) {
  if (const auto problem = CheckColumnsUpToStudy(p)) Fail(problem->message);
}

void ValidateSpeciationAndDispersal(const RunParameters& p) {
  if (const auto problem = CheckSpeciationAndDispersal(p)) Fail(problem->message);
}

void PrintSetEcho(Console& console, const RunSettings& p, const RunParameters& entered) {
  // Multiplied as floats because the product can pass 32 bits: a side of 50000 gives 2.5 billion
  // cells. The settings hold minD as a count over the whole grid, which the echo divides by cells
  // to show it per cell.
  const float cells = static_cast<float>(p.Areal) * static_cast<float>(p.Areal);
  console.FreeLine("");
  console.Line("Model No.: " + I(p.ModelNo, 4));
  console.Line(std::string(78, '-'));
  console.Line(I(entered.maxSa, 8) + X(1) + I(entered.minSa, 8) + X(1) + I(p.StepSa, 8) + X(1) + F(p.IndFac, 8, 2) +
               X(10) + A(p.Method.text(), 3) + X(1) + F(p.DFix, 8, 2) + X(6) + A(p.Model, 3) + X(1) +
               F(p.Aggreg, 7, 3) + X(1) + A(p.FracM.text(), 3));
  console.Line(I(p.SampA, 8) + X(1) + I(p.Areal, 8) + X(1) + I(p.Species, 8) + X(1) + F(p.maxD, 8, 3) + X(1) +
               F(p.minD / cells, 12, 9) + X(1) + F(p.Dfluc, 8, 3) + X(1) + F(p.Flucmy, 8, 3) + X(1) +
               F(p.FlucStD, 7, 3) + X(1) + A(p.GridHet.text(), 3));
  console.Line(A(p.DWD.text(), 8) + X(1) + A(p.SWD.text(), 8) + X(1) + I(p.Class, 8) + X(1) + F(p.SWDmy, 8, 3) + X(1) +
               X(4) + F(p.SWDStD, 8, 3) + X(1) + F(p.ConstK, 8, 4) + X(1) + F(p.DWDmy, 8, 3) + X(1) +
               F(p.DWDStD, 7, 3) + X(1) + A(p.Succ.text(), 4));
  // The second field is a constant 0 rather than a setting; it keeps the following columns in
  // position.
  console.Line(F(p.AreaHet, 8, 3) + X(1) + F(0.0, 8, 3) + X(1) + F(p.Scale1, 8, 3) + X(1) + F(p.SpecRate, 8, 3) + X(1) +
               X(4) + F(p.Birth, 8, 3) + X(1) + F(p.mig, 10, 8) + X(1) + X(3) + A(p.RndHet.text(), 3) + X(4) +
               A(p.DivInd.text(), 4) + X(1) + A(p.SpecM.text(), 3));
  console.Line(std::string(78, '-'));
}

RunSettings NextBatchSet(Console& console, InputFile& batch, const ProgramClock& clock, ResultFile& succession,
                         RunParameters& parameters, int32_t setNumber) {
  // The line is read before anything is decoded, so at the end of the file the parameters still
  // hold the previous values.
  return ApplyBatchLine(console, clock, succession, parameters, ReadTokensOrEnd(batch), setNumber);
}

RunSettings ApplyBatchLine(Console& console, const ProgramClock& clock, ResultFile& succession, RunParameters& p,
                           const BatchLine& line, int32_t setNumber) {
  DecodeBatchLine(p, line);
  return CompleteBatchSet(console, clock, succession, p, setNumber);
}

RunSettings CompleteBatchSet(Console& console, const ProgramClock& clock, ResultFile& succession, RunParameters& p,
                             int32_t setNumber) {
  // Must come before the rescale, which tests FracM to decide whether the grid grows.
  BlankFracMWithoutHabitat(p);
  RescaleGridForRmd(console, p);
  // These checks see the rescaled grid side, not the one in the file.
  ValidateColumnsUpToStudy(p);
  // No check after Scale1 reads it: an "rmd" dimension is clamped once the
  // checks up to the study have passed.
  ClampFractalDimension(p);
  // Opened at every set under the same name: a repeated opening keeps the
  // open file, so the sets' lines follow one another. It opens between the
  // checks, where a failure to open it has always been reported.
  if (!succession.IsOpen()) OpenResultFile(p.Ending, succession, "Succession");
  ValidateSpeciationAndDispersal(p);
  // Derived only after both groups of checks have passed and the fractal dimension is clamped.
  RunSettings settings = DeriveSettings(p, setNumber, true);
  ElapsedTimeLine(console, clock);
  PrintSetEcho(console, settings, p);
  return settings;
}

}  // namespace varokin
