/*
 * Fills one record with constants and returns it by value; a field not assigned here keeps its
 * default. A value added or changed must differ from all the others, or a writer that swaps two
 * columns would go unnoticed.
 */
#include "support/distinct_settings.h"

#include "io/text_field.h"

namespace varokin::testing {

RunSettings DistinctSettings() {
  RunSettings s;
  s.Areal = 11;
  s.SampA = 3;
  s.maxSa = 4;
  s.minSa = 2;
  s.StepSa = 5;
  s.IndFac = 6.25f;
  s.Method = Padded("dep", kText7);
  s.Species = 17;
  s.maxD = 8.5f;
  s.minD = 242.0f;
  // Differs from Disp only in its sign, so a writer that drops the minus shows 0.5 for both.
  s.Dfluc = -0.5f;
  s.Flucmy = 0.25f;
  s.FlucStD = 0.125f;
  s.DWD = Padded("power", kText7);
  s.SWD = Padded("logn", kText7);
  s.Class = 9;
  s.SWDmy = 3.5f;
  s.SWDStD = 1.25f;
  s.DWDmy = 0.75f;
  s.DWDStD = 0.375f;
  s.Aggreg = 2.5f;
  s.AreaHet = 1.5f;
  s.RndHet = Padded("rnd", kText7);
  s.FracM = Padded("super", kText7);
  s.Scale1 = 2.25f;
  s.Scale2 = 1.75f;
  s.Birth = 0.014f;
  s.mig = 0.02f;
  s.SpecRate = 0.0001f;
  s.DivInd = Padded("simp", kText7);
  s.DFix = 0.2f;
  s.GridHet = Padded("fix", kText7);
  s.SpecM = Padded("p", kText4);
  s.Succ = Padded("main", kText4);
  s.Disp = 0.5f;
  s.DispSD = 1.125f;
  s.FileSpecies = 23;
  s.Model = "logs";
  s.ConstK = 1.0625f;
  s.ConstX = 2.875f;
  s.TruncF = 0.0625f;
  return s;
}

}  // namespace varokin::testing
