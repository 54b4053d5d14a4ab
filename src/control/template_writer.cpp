#include "control/template_writer.h"

#include "base/program_end.h"

namespace varokin {

void TemplateWriter(RunState& state) {
  ResultFile file;
  if (!file.Open("Varokin.txt", "Varokin")) {
    state.console.FreeLine("Error while opening file Varokin.txt");
    FinalEnd();
  }
  for (const char* line : {
           "  Areal   SampA  maxSa   minSa  StepSa    IndFac  Method Species      maxD       minD   Dfluc  Flucmy "
           "FlucStD   DWD        SWD   Class   SWDmy  SWDStD   DWDmy  DWDStD  Aggreg AreaHet   RndHet    FracM    "
           "Scale1    Scale2  Birth   mig    SpecRate  DivInd   DFix   GridHet SpecM Succ Disp",
           "    100      20     12       4       4       1.0  dep         20    10.000 0.00000001   0.000   0.500   "
           "0.010   power   normal       6   3.000   1.000   0.900   0.000   2.000   5.000   rnd       rmd       2.000 "
           "    1.500  0.014   0.014  0.00000010  sha      0.20   fix     r     yes     0",
           " ",
           "   1000       1      1       1       1      10.0  ind          1     0.100 0.00100000   0.000   0.000   "
           "0.000   linear    logn       1   1.000   1.000   1.000   0.000   1.000  10.000   rnd       rmd       2.300 "
           "    1.300  0.001     0.1  0.00000001  simp      0.0   rnd     p     no    1.0",
           " ",
           "    200     100    100     100       1     100.0  all        200    10.000 0.00000000   0.000   0.500   "
           "0.010   rnd       logn      30   5.000   1.000   1.000   0.200   0.500  20.000   fix       super     2.500 "
           "    3.000  0.020   0.001  1.00000000  evar      0.2   rnd     p     no    0.1",
           " ",
           "     20     20     100     100       1      20.0  oct        100     1.000 0.00000000   0.000   0.500   "
           "0.010   normal  normal      10   5.000   2.000  10.000   1.000   3.000  20.000   fix       super     1.500 "
           "    3.000  0.100   0.025  0.00000005  sha       0.9   fix     r     yes  0.01",
           " ",
           "    100     100    100     100       1     100.0  seq        100     1.000 0.00000000   0.000   0.500   "
           "0.010   logn    normal      10   5.000   1.000   1.000   0.100   3.000  20.000   fix       rmd       3.000 "
           "    3.000  0.001   0.001  0.00000001  evar      1.0   fix     r     no    1.0",
       }) {
    file.Line(line);
  }
  file.Flush();
  file.Close();
  FinalEnd();
}

}  // namespace varokin
