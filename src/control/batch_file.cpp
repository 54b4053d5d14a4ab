#include "control/batch_file.h"

#include <cmath>
#include <functional>
#include <variant>

#include "base/program_end.h"
#include "community/token_lines.h"
#include "control/end_sequence.h"
#include "control/opening_questions.h"
#include "control/output_file_name.h"
#include "io/batch_line_reader.h"
#include "io/field_format.h"
#include "io/field_read.h"

namespace varokin {

namespace {

// Sets a keyword column from its padded text.
using TextSetter = std::function<void(std::string)>;

// One batch column: the field it sets and the fixed width it is read with.
struct Column {
  std::variant<int32_t*, float*, TextSetter> field;
  int width;
  int decimals = 0;   // reals
  size_t length = 0;  // texts: field length
};

Column IntColumn(int32_t& field, int width) { return {&field, width}; }
Column RealColumn(float& field, int width, int decimals) { return {&field, width, decimals}; }
template <typename E>
Column TextColumn(Keyword<E>& field, int width, size_t length) {
  return {[&field](std::string text) { field = std::move(text); }, width, 0, length};
}

std::vector<Column> Columns(RunSettings& p) {
  return {
      IntColumn(p.Areal, 7),           IntColumn(p.SampA, 7),
      IntColumn(p.maxSa, 7),           IntColumn(p.minSa, 7),
      IntColumn(p.StepSa, 7),          RealColumn(p.IndFac, 7, 3),
      TextColumn(p.Method, 7, kText7), IntColumn(p.Species, 7),
      RealColumn(p.maxD, 9, 3),        RealColumn(p.minD, 10, 8),
      RealColumn(p.Dfluc, 7, 3),       RealColumn(p.Flucmy, 7, 3),
      RealColumn(p.FlucStD, 7, 3),     TextColumn(p.DWD, 7, kText7),
      TextColumn(p.SWD, 7, kText7),    IntColumn(p.Class, 7),
      RealColumn(p.SWDmy, 7, 3),       RealColumn(p.SWDStD, 7, 3),
      RealColumn(p.DWDmy, 7, 3),       RealColumn(p.DWDStD, 7, 3),
      RealColumn(p.Aggreg, 7, 3),      RealColumn(p.AreaHet, 7, 3),
      TextColumn(p.RndHet, 7, kText7), TextColumn(p.FracM, 7, kText7),
      RealColumn(p.Scale1, 7, 3),      RealColumn(p.Scale2, 7, 3),
      RealColumn(p.Birth, 7, 5),       RealColumn(p.mig, 7, 5),
      RealColumn(p.SpecRate, 10, 8),   TextColumn(p.DivInd, 6, kText7),
      RealColumn(p.DFix, 7, 3),        TextColumn(p.GridHet, 3, kText7),
      TextColumn(p.SpecM, 3, kText4),  TextColumn(p.Succ, 4, kText4),
      RealColumn(p.Disp, 7, 3),
  };
}

[[noreturn]] void Fail(RunState& state, const std::string& message) {
  state.console.Line(message);
  FinalEnd();
}

}  // namespace

void DecodeBatchLine(RunState& state, const std::vector<std::string>& tokens) {
  const std::vector<Column> columns = Columns(state.settings);
  for (size_t k = 0; k < tokens.size() && k < columns.size(); ++k) {
    const Column& column = columns[k];
    const std::string& token = tokens[k];
    bool readable = true;
    if (int32_t* const* integer = std::get_if<int32_t*>(&column.field)) {
      const auto value = ReadIntField(token, column.width);
      if (value) **integer = *value;
      readable = value.has_value();
    } else if (float* const* real = std::get_if<float*>(&column.field)) {
      const auto value = ReadRealField(token, column.width, column.decimals);
      if (value) **real = *value;
      readable = value.has_value();
    } else {
      std::get<TextSetter>(column.field)(ReadTextField(token, column.width, static_cast<int>(column.length)));
    }
    if (!readable) {
      state.console.FreeLine("Error while reading program settings: " + token);
      state.console.FreeLine(state.LineBuffer);
      FinalEnd();
    }
  }
}

void RescaleGridForRmd(RunState& state) {
  RunSettings& p = state.settings;
  if (p.FracM != FractalMethod::rmd) return;
  // A side below 1 has no logarithm; it becomes the smallest grid, 2^0 + 1,
  // and a side beyond 2^30 the largest one that fits, both then checked.
  const float exponent = p.Areal >= 1 ? static_cast<float>(std::log(static_cast<double>(p.Areal))) / 0.6931472f : 0.0f;
  const float power = std::round(exponent);
  p.Areal = power <= 30.0f ? (int32_t{1} << static_cast<int>(power)) + 1 : INT32_MAX;
  state.console.Line("Gridsize rescaled to " + I(p.Areal, 5) + " x" + I(p.Areal, 5));
}

void ValidateColumnsUpToStudy(RunState& state) {
  RunSettings& p = state.settings;
  const int64_t cells = static_cast<int64_t>(p.Areal) * p.Areal;
  const float realCells = static_cast<float>(cells);
  const float bound = WeightClassBound(p.Class);

  if (p.SampA <= 0 || p.SampA > p.Areal) Fail(state, " Error while reading area: " + I(p.SampA, 3));
  if (p.maxSa <= 0 || p.maxSa > cells) Fail(state, " Error while reading max. sample size: " + I(p.maxSa, 3));
  if (p.minSa <= 0 || p.minSa > p.maxSa || p.minSa > cells)
    Fail(state, " Error while reading min. sample size: " + I(p.minSa, 3));
  if (p.StepSa <= 0 || p.StepSa > p.maxSa) Fail(state, " Error while reading step width: " + I(p.StepSa, 3));
  if (p.IndFac <= 0.0f) Fail(state, " Error while reading the number of replicates" + F(p.IndFac, 7, 2));
  if (p.Method == SampleDesign::other)
    Fail(state, " Error while reading method of sampling: " + p.Method.text().substr(0, 3));
  if (p.Species <= 0) Fail(state, " Error while reading No. species: " + I(p.Species, 3));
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

void ValidateSpeciationAndDispersal(RunState& state) {
  const RunSettings& p = state.settings;
  if (p.SpecM == SpeciationMode::other)
    Fail(state, " Error while reading mode of speciation: " + p.SpecM.text().substr(0, 3));
  if (p.Disp < 0.0f || p.Disp > 1.0f) Fail(state, " Error while reading dispersion parameter: " + F(p.Disp, 7, 2));
}

void PrintSetEcho(RunState& state) {
  const RunSettings& p = state.settings;
  Console& console = state.console;
  const float cells = static_cast<float>(p.Areal) * static_cast<float>(p.Areal);
  console.FreeLine("");
  console.Line("Model No.: " + I(p.ModelNo, 4));
  console.Line(std::string(78, '-'));
  console.Line(I(p.maxSa, 8) + X(1) + I(p.minSa, 8) + X(1) + I(p.StepSa, 8) + X(1) + F(p.IndFac, 8, 2) + X(10) +
               A(p.Method.text(), 3) + X(1) + F(p.DFix, 8, 2) + X(6) + A(p.Model, 3) + X(1) + F(p.Aggreg, 7, 3) + X(1) +
               A(p.FracM.text(), 3));
  console.Line(I(p.SampA, 8) + X(1) + I(p.Areal, 8) + X(1) + I(p.Species, 8) + X(1) + F(p.maxD, 8, 3) + X(1) +
               F(p.minD / cells, 12, 9) + X(1) + F(p.Dfluc, 8, 3) + X(1) + F(p.Flucmy, 8, 3) + X(1) +
               F(p.FlucStD, 7, 3) + X(1) + A(p.GridHet.text(), 3));
  console.Line(A(p.DWD.text(), 8) + X(1) + A(p.SWD.text(), 8) + X(1) + I(p.Class, 8) + X(1) + F(p.SWDmy, 8, 3) + X(1) +
               X(4) + F(p.SWDStD, 8, 3) + X(1) + F(p.ConstK, 8, 4) + X(1) + F(p.DWDmy, 8, 3) + X(1) +
               F(p.DWDStD, 7, 3) + X(1) + A(p.Succ.text(), 4));
  console.Line(F(p.AreaHet, 8, 3) + X(1) + F(0.0, 8, 3) + X(1) + F(p.Scale1, 8, 3) + X(1) + F(p.SpecRate, 8, 3) + X(1) +
               X(4) + F(p.Birth, 8, 3) + X(1) + F(p.mig, 10, 8) + X(1) + X(3) + A(p.RndHet.text(), 3) + X(4) +
               A(p.DivInd.text(), 4) + X(1) + A(p.SpecM.text(), 3));
  console.Line(std::string(78, '-'));
}

void NextBatchSet(RunState& state) {
  ApplyBatchLine(state, ReadTokensOrEnd(state.console, state.inputs.batch, state.LineBuffer));
}

void ApplyBatchLine(RunState& state, const std::vector<std::string>& tokens) {
  RunSettings& p = state.settings;
  DecodeBatchLine(state, tokens);
  p.ModelNo += 1;
  p.MaxIndividuals = 0.0f;
  BlankFracMWithoutHabitat(p);
  RescaleGridForRmd(state);
  ValidateColumnsUpToStudy(state);
  // Opened at every set under the same name: a repeated opening keeps the
  // open file, so the sets' lines follow one another. It opens between the
  // checks, where a failure to open it has always been reported.
  if (!state.files.succession.IsOpen()) OpenResultFile(state, state.files.succession, "Succession");
  ValidateSpeciationAndDispersal(state);
  ReplaceFileSourceFields(p);
  ComputeMaxIndividuals(p, true);
  ConvertMinDensity(p);
  ElapsedTimeLine(state);
  PrintSetEcho(state);
  CapSampleSizes(p);
}

}  // namespace varokin
