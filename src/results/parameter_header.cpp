/*
 * Writes two pairs of lines, each a line of labels and below it the line of values. The columns
 * line up only because the widths and blanks of both lines add up to the same positions, so a
 * change to a field in one line needs the matching change in the other.
 */
#include "results/parameter_header.h"

#include "io/field_format.h"

namespace varokin {

namespace {

// Each label takes 8 characters, its blank included, which matches a value of 7 columns and one
// blank.
std::string Labels(std::initializer_list<const char*> labels) {
  std::string line;
  for (const char* label : labels) line += A(label, 7) + X(1);
  return line;
}

}  // namespace

void WriteParameterHeader(ResultFile& file, const RunSettings& p, std::optional<int32_t> replicate) {
  // Multiplied as reals because the product of two 32-bit integers overflows once Areal exceeds
  // 46340.
  const float cells = static_cast<float>(p.Areal) * static_cast<float>(p.Areal);

  file.Line(Labels({"Areal", "SampA", "maxSa", "minSa", "StepSa", "IndFac", "Method", "Species"}) + A("maxD", 9) +
            X(2) + A("minD", 9) + X(1) + Labels({"Dfluc", "Flucmy", "Flucvar"}) + X(3) +
            Labels({"DivInd", "Dfix", "Model ", "Const=k", "Const=X", "TruncF"}) +
            (replicate ? Labels({"Replic"}) : ""));

  std::string values;
  for (int32_t v : {p.Areal, p.SampA, p.maxSa, p.minSa, p.StepSa}) values += I(v, 7) + X(1);
  values += F(p.IndFac, 7, 2) + X(5) + A(p.Method.text(), 3) + X(1) + I(p.Species, 7) + X(1);
  // The header shows minD as a share of the grid's cells: a minD of 1 on a grid of side 100 is
  // written as 0.00010000.
  values += F(p.maxD, 9, 3) + X(1) + F(p.minD / cells, 10, 8) + X(1);
  for (float v : {p.Dfluc, p.Flucmy, p.FlucStD}) values += F(v, 7, 3) + X(1);
  values += X(5) + A(p.DivInd.text(), 5) + X(1) + F(p.DFix, 7, 5) + X(4) + A(p.Model, 4) + X(1);
  for (float v : {p.ConstK, p.ConstX, p.TruncF}) values += F(v, 7, 4) + X(1);
  // Both lines are 160 characters wide up to here, so the replicate stands under its label and the
  // columns before it do not move.
  if (replicate) values += I(*replicate, 7) + X(1);
  file.Line(values);

  file.Line(Labels({"DWD", "SWD", "Class", "SWDmy", "SWDvar", "DWDmy", "DWDvar"}) + A("Aggr", 7) + X(3) +
            A("AreaHet", 7) + X(4) + A("Scale1", 7) + X(1) + Labels({"Scale2", "Birth", "Mig"}) + A("SpecRate", 10) +
            X(1) + A("RndHet", 7) + X(2) + A("FracM", 5) + X(2) + A("GridHet", 7) + X(3) + A("SpecM", 5) + X(4) +
            A("Succ", 4) + X(4) + A("Disp", 4));

  values = A(p.DWD.text(), 7) + X(1) + A(p.SWD.text(), 7) + X(1) + I(p.Class, 7) + X(1);
  for (float v : {p.SWDmy, p.SWDStD, p.DWDmy, p.DWDStD}) values += F(v, 7, 3) + X(1);
  values += F(p.Aggreg, 7, 3) + X(3) + F(p.AreaHet, 7, 3) + X(4);
  for (float v : {p.Scale1, p.Scale2, p.Birth, p.mig}) values += F(v, 7, 3) + X(1);
  // Short texts are padded to end where their labels end: RndHet fills columns 125 to 127, under
  // the last three characters of its label.
  values += F(p.SpecRate, 10, 8) + X(5) + A(p.RndHet.text(), 3) + X(2) + A(p.FracM.text(), 5) + X(6) +
            A(p.GridHet.text(), 3) + X(7) + A(p.SpecM.text(), 1) + X(5) + A(p.Succ.text(), 3) + X(1) + F(p.Disp, 7, 3);
  file.Line(values);
}

}  // namespace varokin
