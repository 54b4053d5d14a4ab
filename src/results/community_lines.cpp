/*
 * Composes the headings and value lines of the assemblage and of the total sample. A heading and
 * its line use the same widths in the same order, so a change to one must be made in the other as
 * well. The seven shared measures come from MeasureHeadings and MeasureFields, whose lists must
 * stay in step.
 */
#include "results/community_lines.h"

#include <cmath>

#include "io/field_format.h"
#include "sampling/unit_area.h"

namespace varokin {

namespace {

// The headings of the measures both community lines share.
std::string MeasureHeadings() {
  std::string text;
  for (const char* label : {"SD lb(dens)", "  RAD slope", "  RAD Inter", "Diversity", "Evenness", "Alpha", "Theta"}) {
    text += A(label, 11) + X(1);
  }
  return text;
}

// sdLog2 to theta, each F11.4 and a blank.
std::string MeasureFields(const CommunityMeasures& c) {
  std::string text;
  for (float value : {c.sdLog2, c.rankSlope, c.rankInter, c.diversity, c.evenness, c.alpha, c.theta}) {
    text += F(value, 11, 4) + X(1);
  }
  return text;
}

// Halves round away from zero: 2.5 becomes 3.
int64_t Nearest(float value) { return static_cast<int64_t>(std::round(value)); }

}  // namespace

std::string AssemblageHeading() {
  return A("No. species", 11) + X(1) + A("Ind. of Ass.", 15) + X(1) + A("     Total biomass", 18) + X(1) +
         MeasureHeadings();
}

// The first three fields with their blanks take 47 characters and the seven measures 7 times 12,
// together 131.
std::string AssemblageLine(const CommunityMeasures& assemblage) {
  return I(assemblage.S, 11) + X(1) + I(Nearest(assemblage.N), 15) + X(1) + F(assemblage.biomass, 18, 1) + X(1) +
         MeasureFields(assemblage);
}

std::string TotalSampleHeading() {
  return A("No. species", 11) + X(1) + A("Ind. Sample", 11) + X(1) + A("     Total biomass", 18) + X(1) +
         MeasureHeadings() + A("Area sampl.", 11) + X(1);
}

std::string TotalSampleLine(const CommunityMeasures& sample, const RunSettings& settings) {
  // Both forms are 11 wide, so the columns after it keep their place whichever design is used.
  const std::string individuals = EndemicsDesign(settings) ? I(Nearest(sample.N), 11) : F(sample.N, 11, 0);
  const auto area = static_cast<int64_t>(SampledArea(settings));
  return I(sample.S, 11) + X(1) + individuals + X(1) + F(sample.biomass, 18, 1) + X(1) + MeasureFields(sample) +
         I(area, 11) + X(1);
}

}  // namespace varokin
