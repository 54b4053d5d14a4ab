/*
 * Writes the lines about a set's sample units to three files in turn, choosing their form by
 * sampling design. Designs seq, ind and oct are described by the area of each unit, computed from
 * its number alone; for the others the Cells file lists unit coordinates taken from the layout.
 * The line builders take a function from unit number to value, so one format serves coordinates
 * and areas alike.
 */
#include "results/layout_lines.h"

#include <cmath>
#include <functional>

#include "io/field_format.h"
#include "results/species_data_line.h"

namespace varokin {

namespace {

// Value lines of the Succession and Cells files: eight blanks, then one
// value per sample unit in 7 columns, separated by one blank, so that each
// unit stands in a column of 8 characters.
std::string UnitValueLine(int32_t units, const std::function<int64_t(int32_t)>& value) {
  std::string line = X(8);
  for (int32_t j = 1; j <= units; ++j) {
    if (j > 1) line += X(1);
    line += I(value(j), 7);
  }
  return line;
}

// Area lines of the Analysis file: each value in 6 columns and one blank.
std::string AreaLine(int32_t units, const std::function<double(int32_t)>& value) {
  std::string line;
  for (int32_t j = 1; j <= units; ++j) line += ITrunc(value(j), 6) + X(1);
  return line;
}

// The x and y lines share one format, so the two coordinates of a unit stand one above the other.
// Units count from 1, so UnitX and UnitY need maxSa + 1 elements.
void WriteCoordinateLines(ResultFile& file, const SampleLayout& layout, int32_t units) {
  file.FreeLine("Coordinates of Cells");
  file.Line(UnitValueLine(units, [&](int32_t j) { return layout.UnitX[static_cast<size_t>(j)]; }));
  file.Line(UnitValueLine(units, [&](int32_t j) { return layout.UnitY[static_cast<size_t>(j)]; }));
}

std::string ClearedCellLine(const char* label, int32_t x, int32_t y) {
  return std::string(label) + X(1) + "x-coord.: " + I(x, 4) + X(1) + "y-coord.: " + I(y, 4);
}

void WriteSuccessionLines(ResultFile& file, const RunSettings& p, const SampleLayout& layout) {
  if (!file.IsOpen()) return;
  if (p.Succ == StudyMode::succ) {
    // The cell positions are constants here, not read from the layout, so they have to agree with
    // the cells that the succession run clears.
    file.Line(ClearedCellLine("Totally cleared cell:   ", 2, 2));
    file.Line(ClearedCellLine("Partially cleared cell: ", 3, 3));
  }
  // Coordinates and the species line head the blocks of sample states, so they are left out when
  // neither the study mode nor PrintInitial asks for them.
  if (p.Succ == StudyMode::main || p.Succ == StudyMode::succ || p.PrintInitial == YesNo::yes) {
    WriteCoordinateLines(file, layout, p.maxSa);
    file.Line(SpeciesDataLine(p.Species));
  }
}

// Widened before multiplying, so the product is formed in 64 bits.
int64_t Square(int32_t j) { return int64_t{j} * j; }

void WriteCellsLines(ResultFile& file, const RunSettings& p, const SampleLayout& layout) {
  if (p.Method == SampleDesign::seq || p.Method == SampleDesign::ind) {
    file.FreeLine(p.Method == SampleDesign::seq ? "Area sequentially sampled" : "Area independently sampled");
    file.Line(UnitValueLine(p.maxSa, Square));
  } else if (p.Method == SampleDesign::oct) {
    file.FreeLine("Area sampled from octaves");
    // Areas double from unit to unit: 1, 2, 4 and so on up to 2147483648 for unit 32. From unit 33
    // on the line shows 0.
    file.Line(UnitValueLine(p.maxSa, [](int32_t j) { return j - 1 < 32 ? int64_t{1} << (j - 1) : int64_t{0}; }));
  } else {
    WriteCoordinateLines(file, layout, p.maxSa);
  }
}

// Cells of unit j of "oct", and of the largest square inside them.
double OctaveCells(int32_t j) { return std::ldexp(1.0, j - 1); }
// The side is the whole part of the root: unit 4 has 8 cells, root 2.83, so side 2 and 4 cells;
// unit 5 has 16 cells and keeps all 16.
double OctaveSquareCells(int32_t j) {
  const float cells = static_cast<float>(OctaveCells(j));
  const double side = std::trunc(static_cast<double>(static_cast<float>(std::sqrt(static_cast<double>(cells)))));
  return side * side;
}

void WriteAnalysisLines(ResultFile& file, const RunSettings& p) {
  if (p.Method == SampleDesign::seq || p.Method == SampleDesign::ind) {
    // The area of a seq or ind unit is already a square, so the line of areas and the line of
    // largest squares are the same. For oct the two differ and are built separately.
    const std::string squares = AreaLine(p.maxSa, [](int32_t j) { return static_cast<double>(Square(j)); });
    file.Line(squares);
    file.Line(squares);
  } else if (p.Method == SampleDesign::oct) {
    file.Line(AreaLine(p.maxSa, OctaveCells));
    file.Line(AreaLine(p.maxSa, OctaveSquareCells));
  } else {
    // One line only, holding the unit numbers 1 to maxSa.
    file.Line(AreaLine(p.maxSa, [](int32_t j) { return static_cast<double>(j); }));
  }
}

}  // namespace

void WriteLayoutLines(ResultFiles& files, const RunSettings& settings, const SampleLayout& layout) {
  WriteSuccessionLines(files.succession, settings, layout);
  WriteCellsLines(files.cells, settings, layout);
  WriteAnalysisLines(files.analysis, settings);
}

}  // namespace varokin
