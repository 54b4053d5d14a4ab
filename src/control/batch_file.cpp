/*
 * Turns one line of a batch file into the current parameter set. NextBatchSet reads the tokens and
 * ApplyBatchLine takes them through decoding, grid rescale, checks, derived values and echo, all
 * working on the one settings record in RunState. That record carries over from set to set, so a
 * column absent from a short line keeps what the set before left there, derived values included. A
 * value that cannot be read or fails a check prints a message and ends the program, so later steps
 * can rely on the earlier ones.
 */
#include "control/batch_file.h"

#include <cmath>

#include "base/program_end.h"
#include "community/token_lines.h"
#include "control/batch_columns.h"
#include "control/end_sequence.h"
#include "control/opening_questions.h"
#include "control/output_file_name.h"
#include "io/batch_line_reader.h"
#include "io/field_format.h"

namespace varokin {

namespace {

// Does not return, so the checks below can stand as plain statements and the first one that fails
// decides the message.
[[noreturn]] void Fail(RunState& state, const std::string& message) {
  state.console.Line(message);
  FinalEnd();
}

}  // namespace

void DecodeBatchLine(RunState& state, const std::vector<std::string>& tokens) {
  const std::vector<BatchColumn> columns = BatchColumns(state.settings);
  // The loop stops at the shorter of the two lists: missing tokens leave their fields alone and
  // surplus tokens are ignored.
  for (size_t k = 0; k < tokens.size() && k < columns.size(); ++k) {
    if (!DecodeBatchToken(columns[k], tokens[k])) {
      state.console.FreeLine("Error while reading program settings: " + tokens[k]);
      // Prints the whole line under the bad token. A caller that goes straight to ApplyBatchLine
      // must have filled LineBuffer itself for this to show the right line.
      state.console.FreeLine(state.LineBuffer);
      FinalEnd();
    }
  }
}

// An areal of 100 has a log2 of about 6.64, which rounds to 7 and gives 129. A kept side of 129
// gives 129 again when a later short line passes through here.
int32_t RmdGridSide(int32_t areal) {
  // A side below 1 has no logarithm; it becomes the smallest grid, 2^0 + 1,
  // and a side beyond 2^30 the largest one that fits, both then checked.
  const float exponent = areal >= 1 ? static_cast<float>(std::log(static_cast<double>(areal))) / 0.6931472f : 0.0f;
  // The exponent is rounded, not the side, so the switch between two sizes lies near 2^(p + 0.5):
  // 90 gives 6.49 and a side of 65, 91 gives 6.51 and a side of 129.
  const float power = std::round(exponent);
  // An exponent of 30 gives 1073741825, which still fits; 31 would overflow int32_t in the shift.
  return power <= 30.0f ? (int32_t{1} << static_cast<int>(power)) + 1 : INT32_MAX;
}

void RescaleGridForRmd(RunState& state) {
  RunSettings& p = state.settings;
  if (p.FracM != FractalMethod::rmd) return;
  p.Areal = RmdGridSide(p.Areal);
  state.console.Line("Gridsize rescaled to " + I(p.Areal, 5) + " x" + I(p.Areal, 5));
}

void ValidateColumnsUpToStudy(RunState& state) {
  RunSettings& p = state.settings;
  // Widened before multiplying, because a side above 46340 has a square beyond int32_t, and
  // RmdGridSide may return INT32_MAX.
  const int64_t cells = static_cast<int64_t>(p.Areal) * p.Areal;
  const float realCells = static_cast<float>(cells);
  // Computed before Class has been checked, but used only in the DWD checks, which come after the
  // Class check. Keep that order.
  const float bound = WeightClassBound(p.Class);

  // This also covers Areal, which has no check of its own: with a side of 0 or less, no SampA can
  // lie in 1 .. Areal.
  if (p.SampA <= 0 || p.SampA > p.Areal) Fail(state, " Error while reading area: " + I(p.SampA, 3));
  if (p.maxSa <= 0 || p.maxSa > cells) Fail(state, " Error while reading max. sample size: " + I(p.maxSa, 3));
  if (p.minSa <= 0 || p.minSa > p.maxSa || p.minSa > cells)
    Fail(state, " Error while reading min. sample size: " + I(p.minSa, 3));
  if (p.StepSa <= 0 || p.StepSa > p.maxSa) Fail(state, " Error while reading step width: " + I(p.StepSa, 3));
  if (p.IndFac <= 0.0f) Fail(state, " Error while reading the number of replicates" + F(p.IndFac, 7, 2));
  if (p.Method == SampleDesign::other)
    Fail(state, " Error while reading method of sampling: " + p.Method.text().substr(0, 3));
  if (p.Species <= 0) Fail(state, " Error while reading No. species: " + I(p.Species, 3));
  // The densities are compared only when maxD is above 0; with a maxD of 0 or less, any minD
  // passes.
  if (p.maxD > 0.0f && p.minD > p.maxD) Fail(state, " Error while reading min. density: " + F(p.minD, 9, 5));
  if (p.Dfluc < -1.0f || p.Dfluc > 1.0f)
    Fail(state, " Error while reading type of density fluct.: " + F(p.Dfluc, 7, 2));
  if (p.Flucmy < 0.0f || p.Flucmy > 1.0f)
    Fail(state, " Error while reading mean of density fluct.: " + F(p.Flucmy, 7, 2));
  if (p.FlucStD < 0.0f || p.FlucStD > 1.0f)
    Fail(state, " Error while reading standard deviation of density fluct.: " + F(p.FlucStD, 7, 2));
  if (p.DWD == DensityWeightShape::other)
    Fail(state, " Error while reading DWD distribution: " + p.DWD.text().substr(0, 6));
  if (p.SWD == SpeciesWeightShape::other)
    Fail(state, " Error while reading SWD distribution: " + p.SWD.text().substr(0, 6));
  if (p.Class < 0 || p.Class > 50) Fail(state, " Error while reading No. of weight classes: " + I(p.Class, 2));
  if (p.SWDmy < 1.0f || p.SWDmy > 50.0f) Fail(state, " Error while reading mean of SWD: " + F(p.SWDmy, 5, 2));
  if (p.SWDStD < 0.0f || p.SWDStD > 50.0f)
    Fail(state, " Error while reading standard deviation of SWD: " + F(p.SWDStD, 5, 2));
  if (p.DFix < 0.0f || p.DFix > 1.0f)
    Fail(state, " Error while reading the cell density variability" + F(p.DFix, 5, 2));
  if (p.DWDmy < 0.0f || p.DWDmy > bound) Fail(state, " Error while reading mean of DWD: " + F(p.DWDmy, 7, 2));
  if (p.DWDStD < 0.0f || p.DWDStD > bound)
    Fail(state, " Error while reading standard deviation  of DWD: " + F(p.DWDStD, 7, 2));
  if (p.Aggreg < 0.0f || p.Aggreg > realCells) Fail(state, " Error while reading aggregation: " + F(p.Aggreg, 7, 2));
  if (p.AreaHet < 0.0f || p.AreaHet > realCells)
    Fail(state, " Error while reading degree of areal heterogeneity: " + F(p.AreaHet, 7, 2));
  if (p.Scale1 < 1.0f) Fail(state, " Error while reading the first fractal coefficient: " + F(p.Scale1, 7, 2));
  // Called for its effect on the settings, as no result is taken, so this routine does more than
  // test. It runs once Scale1 is known to be at least 1.
  ClampFractalDimension(p);
  if (p.Scale2 <= 0.0f) Fail(state, " Error while reading the second fractal coefficient: " + F(p.Scale2, 7, 2));
  if (p.Birth < 0.0f || p.Birth > 1.0f) Fail(state, " Error while reading the birth rate: " + F(p.Birth, 7, 2));
  if (p.mig < 0.0f || p.mig > 1.0f) Fail(state, " Error while reading coefficient of the mig rate: " + F(p.mig, 7, 2));
  if (p.SpecRate < 0.0f) Fail(state, " Error while reading coefficient of the speciation rate: " + F(p.SpecRate, 7, 2));
  if (p.DivInd == DiversityIndex::other)
    Fail(state, " Error while reading diversity index: " + p.DivInd.text().substr(0, 6));
  if (p.RndHet == Heterogeneity::other)
    Fail(state, " Error while reading fixed heterogeneity: " + p.RndHet.text().substr(0, 3));
  if (p.GridHet == Heterogeneity::other)
    Fail(state, " Error while reading fixed grid heterogeneity: " + p.GridHet.text().substr(0, 3));
  if (p.Succ == StudyMode::other) Fail(state, " Error while reading succesion option: " + p.Succ.text().substr(0, 3));
}

// When these checks run, ApplyBatchLine has already seen to the Succession file, so a set refused
// here leaves that file open, unlike a first set refused by the earlier checks.
void ValidateSpeciationAndDispersal(RunState& state) {
  const RunSettings& p = state.settings;
  if (p.SpecM == SpeciationMode::other)
    Fail(state, " Error while reading mode of speciation: " + p.SpecM.text().substr(0, 3));
  if (p.Disp < 0.0f || p.Disp > 1.0f) Fail(state, " Error while reading dispersion parameter: " + F(p.Disp, 7, 2));
}

void PrintSetEcho(RunState& state) {
  const RunSettings& p = state.settings;
  Console& console = state.console;
  // Multiplied as floats, so a large side cannot overflow an integer.
  const float cells = static_cast<float>(p.Areal) * static_cast<float>(p.Areal);
  console.FreeLine("");
  console.Line("Model No.: " + I(p.ModelNo, 4));
  console.Line(std::string(78, '-'));
  console.Line(I(p.maxSa, 8) + X(1) + I(p.minSa, 8) + X(1) + I(p.StepSa, 8) + X(1) + F(p.IndFac, 8, 2) + X(10) +
               A(p.Method.text(), 3) + X(1) + F(p.DFix, 8, 2) + X(6) + A(p.Model, 3) + X(1) + F(p.Aggreg, 7, 3) + X(1) +
               A(p.FracM.text(), 3));
  // minD is shown divided by the number of cells, not as the field holds it; ApplyBatchLine prints
  // the echo after ConvertMinDensity.
  console.Line(I(p.SampA, 8) + X(1) + I(p.Areal, 8) + X(1) + I(p.Species, 8) + X(1) + F(p.maxD, 8, 3) + X(1) +
               F(p.minD / cells, 12, 9) + X(1) + F(p.Dfluc, 8, 3) + X(1) + F(p.Flucmy, 8, 3) + X(1) +
               F(p.FlucStD, 7, 3) + X(1) + A(p.GridHet.text(), 3));
  console.Line(A(p.DWD.text(), 8) + X(1) + A(p.SWD.text(), 8) + X(1) + I(p.Class, 8) + X(1) + F(p.SWDmy, 8, 3) + X(1) +
               X(4) + F(p.SWDStD, 8, 3) + X(1) + F(p.ConstK, 8, 4) + X(1) + F(p.DWDmy, 8, 3) + X(1) +
               F(p.DWDStD, 7, 3) + X(1) + A(p.Succ.text(), 4));
  // The second number is a constant 0, not a setting.
  console.Line(F(p.AreaHet, 8, 3) + X(1) + F(0.0, 8, 3) + X(1) + F(p.Scale1, 8, 3) + X(1) + F(p.SpecRate, 8, 3) + X(1) +
               X(4) + F(p.Birth, 8, 3) + X(1) + F(p.mig, 10, 8) + X(1) + X(3) + A(p.RndHet.text(), 3) + X(4) +
               A(p.DivInd.text(), 4) + X(1) + A(p.SpecM.text(), 3));
  console.Line(std::string(78, '-'));
}

void NextBatchSet(RunState& state) {
  // LineBuffer is handed to the reader because DecodeBatchLine prints it when a token is
  // unreadable.
  ApplyBatchLine(state, ReadTokensOrEnd(state.console, state.inputs.batch, state.LineBuffer));
}

void ApplyBatchLine(RunState& state, const std::vector<std::string>& tokens) {
  RunSettings& p = state.settings;
  DecodeBatchLine(state, tokens);
  p.ModelNo += 1;
  p.MaxIndividuals = 0.0f;
  BlankFracMWithoutHabitat(p);
  // Has to come before the checks, which measure SampA, the sample sizes, Aggreg and AreaHet
  // against the rescaled grid, and after the line above, since it depends on FracM.
  RescaleGridForRmd(state);
  ValidateColumnsUpToStudy(state);
  // Opened at every set under the same name: a repeated opening keeps the
  // open file, so the sets' lines follow one another. It opens between the
  // checks, where a failure to open it has always been reported.
  if (!state.files.succession.IsOpen()) OpenResultFile(state, state.files.succession, "Succession");
  ValidateSpeciationAndDispersal(state);
  // From here on the fields are completed, after the checks have seen the values as given.
  // ReadBatchParameters makes these changes in the same order to foresee what a short line keeps,
  // so the two must be changed together.
  ReplaceFileSourceFields(p);
  ComputeMaxIndividuals(p, true);
  ConvertMinDensity(p);
  ElapsedTimeLine(state);
  PrintSetEcho(state);
  // Comes after the echo, which therefore shows the sample sizes before they are capped.
  CapSampleSizes(p);
}

}  // namespace varokin
