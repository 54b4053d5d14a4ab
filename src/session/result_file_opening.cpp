/*
 * Opens the result files of a set and writes their fixed headings. The three group functions each
 * pass their stems to OpenResultFile, which builds the name and throws on failure, so a heading is
 * written only to a file that has opened. A failure partway through a group leaves its earlier
 * files open and its later ones untouched.
 */
#include "session/result_file_opening.h"

#include <cerrno>

#include "io/field_format.h"
#include "session/output_file_name.h"

namespace varokin {

void OpenResultFile(const std::string& ending, ResultFile& file, const char* stem) {
  const std::string name = OutputFileName(stem, ending);
  // Cleared so that an error number left by an earlier call is not reported as the reason; if Open
  // fails without setting errno, the exception carries 0.
  errno = 0;
  if (!file.Open(name, stem)) throw ResultFileNotOpened(name, errno);
}

void OpenDistributionResultFile(const RunParameters& s, ResultFiles& files) {
  OpenResultFile(s.Ending, files.distribution, "Distribution");
  files.distribution.FreeLine("Characteristics of whole community");
}

void OpenGridResultFile(const RunParameters& s, ResultFiles& files) {
  OpenResultFile(s.Ending, files.grid, "Grid");
  files.grid.Line(
      "Maximum number of individuals that can be placed into the cells of both grid diagonals at each placing step");
  // Column widths of 6, 12 and 12 with one blank between them make a heading of 32 characters.
  files.grid.Line(A("Cell", 6) + X(1) + A("1. Diagonal", 12) + X(1) + A("2. Diagonal", 12));
}

void OpenSetResultFiles(const RunParameters& s, ResultFiles& files) {
  OpenResultFile(s.Ending, files.cells, "Cells");
  OpenResultFile(s.Ending, files.analysis, "Analysis");
  // Each element becomes one line, twelve in all. Neighbouring literals without a comma join into
  // one element, so an added or lost comma changes the number of heading lines.
  for (const char* heading : {
           "First row: Area samples with 1,2,...n sample units",
           "Second row: No. species in exactly 1, 2...n sample units",
           "Third  row: Mean number of new species per sample unit",
           "Fourth row: Number of species found only in that sample (endemics)",
           "Fifth row: Cumulative number of new species per sample unit",
           "Sixth row: No. species of assemblage, No. species/unit area, No. species sampled,",
           "rel. species density (species per unit area / No. species in the assemblage),",
           "Bootstrap summand, total number of samples, Species found in exactly one and in two sample units",
           "Seventh row: SARS and EARS: SAR intercept, slope and variance explanation of the power function, and the "
           "exponential model, and the power function EAR",
           "Eight row: Variances of cell properties (ninth) and surface length (tenth) with increment (ruler length) "
           "of "
           "factor 2 (of the two diagonals of the grid)",
           "Ninth, tenth and eleventh row row: Number of binary scaling classes, number of classes included in the "
           "regression, intercept of log(variance) - log(increment) plot, slope, fractal dimension,",
           "intercept of log(surface length) - log(ruler length) plot, slope, fractal dimension",
       }) {
    files.analysis.Line(heading);
  }
  OpenResultFile(s.Ending, files.sample, "Sample");
  // InputName must already be filled in when this runs, since it is written out here.
  files.sample.Line("Characteristics of total sample Batchfile: " + s.InputName);
}

}  // namespace varokin
