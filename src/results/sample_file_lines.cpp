/*
 * Formats the heading and the species rows of the Sample file with the same column positions, each
 * 135 characters wide, so that the rows stand under their labels.
 */
#include "results/sample_file_lines.h"

#include "io/field_format.h"

namespace varokin {

std::string SampleSpeciesHeading() {
  return A("SpeNo", 5) + X(1) + A("Weight", 15) + X(1) + A("Ind", 15) + X(1) + A("Density", 15) + X(1) +
         A("StDev", 15) + X(1) + A("log2Dens", 15) + X(1) + A("Lloyd", 15) + X(1) + A("Density boundary", 20) + X(1) +
         A("Genus", 5) + X(1) + A("Family", 6);
}

std::string SampleSpeciesRow(const SampledSpecies& s) {
  const SpeciesSampleMeasures& m = s.measures;
  // The two blanks and 18 columns of the density boundary together fill the 20 columns of its
  // label.
  return I(s.speciesNumber, 5) + X(1) + F(s.weight, 15, 2) + X(1) + F(m.individuals, 15, 0) + X(1) +
         F(m.meanDensity, 15, 10) + X(1) + F(m.densitySd, 15, 10) + X(1) + F(m.log2MeanDensity, 15, 3) + X(1) +
         F(m.lloydPatchiness, 15, 3) + X(1) + X(2) + F(s.densityBoundary, 18, 10) + X(1) + I(s.genus, 5) + X(1) +
         I(s.family, 6);
}

}  // namespace varokin
