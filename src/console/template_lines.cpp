/*
 * Holds the template batch file as constant text and hands it out as one list in file order, which
 * the writer puts out line by line. The header is at index 0, the sets at 1, 3, 5, 7 and 9, and
 * the separators between them. The template table steps through the list by two from index 1, so
 * this alternation must be kept.
 */
#include "console/template_lines.h"

#include <fstream>

namespace varokin {

namespace {

// The column header and the five example sets, each the line as written,
// and the line holding one blank that separates two sets.
constexpr std::string_view kHeader =
    "  Areal   SampA  maxSa   minSa  StepSa    IndFac  Method Species      maxD       minD   Dfluc  Flucmy "
    "FlucStD   DWD        SWD   Class   SWDmy  SWDStD   DWDmy  DWDStD  Aggreg AreaHet   RndHet    FracM    "
    "Scale1    Scale2  Birth   mig    SpecRate  DivInd   DFix   GridHet SpecM Succ Disp";
// The pieces join into one line without a separator, so the blanks at their ends count: without
// them "0.500" and "0.010" would run together as "0.5000.010".
constexpr std::string_view kSet1 =
    "    100      20     12       4       4       1.0  dep         20    10.000 0.00000001   0.000   0.500   "
    "0.010   power   normal       6   3.000   1.000   0.900   0.000   2.000   5.000   rnd       rmd       2.000 "
    "    1.500  0.014   0.014  0.00000010  sha      0.20   fix     r     yes     0";
constexpr std::string_view kSet2 =
    "   1000       1      1       1       1      10.0  ind          1     0.100 0.00100000   0.000   0.000   "
    "0.000   linear    logn       1   1.000   1.000   1.000   0.000   1.000  10.000   rnd       rmd       2.300 "
    "    1.300  0.001     0.1  0.00000001  simp      0.0   rnd     p     no    1.0";
constexpr std::string_view kSet3 =
    "    200     100    100     100       1     100.0  all        200    10.000 0.00000000   0.000   0.500   "
    "0.010   rnd       logn      30   5.000   1.000   1.000   0.200   0.500  20.000   fix       super     2.500 "
    "    3.000  0.020   0.001  1.00000000  evar      0.2   rnd     p     no    0.1";
// Values belong to columns by position: counted from 0, "yes" is value 33, under Succ, and 0.01 is
// value 34, under Disp.
constexpr std::string_view kSet4 =
    "     20     20     100     100       1      20.0  oct        100     1.000 0.00000000   0.000   0.500   "
    "0.010   normal  normal      10   5.000   2.000  10.000   1.000   3.000  20.000   fix       super     1.500 "
    "    3.000  0.100   0.025  0.00000005  sha       0.9   fix     r     yes  0.01";
constexpr std::string_view kSet5 =
    "    100     100    100     100       1     100.0  seq        100     1.000 0.00000000   0.000   0.500   "
    "0.010   logn    normal      10   5.000   1.000   1.000   0.100   3.000  20.000   fix       rmd       3.000 "
    "    3.000  0.001   0.001  0.00000001  evar      1.0   fix     r     no    1.0";
constexpr std::string_view kBetweenSets = " ";

}  // namespace

const std::vector<std::string_view>& TemplateLines() {
  // Built on the first call and shared by later ones. The views point at string literals, so they
  // stay valid for the whole run.
  static const std::vector<std::string_view> lines = {kHeader, kSet1,        kBetweenSets, kSet2,        kBetweenSets,
                                                      kSet3,   kBetweenSets, kSet4,        kBetweenSets, kSet5};
  return lines;
}

bool WriteTemplateFile(const std::string& path) {
  std::ofstream file(path, std::ios::out | std::ios::trunc);
  for (std::string_view line : TemplateLines()) file << line << '\n';
  // A failed open or write leaves the stream in a failed state, and closing adds any error from
  // the last flush, so the single check below covers all three.
  file.close();
  return !file.fail();
}

}  // namespace varokin
