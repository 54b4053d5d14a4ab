/*
 * Tests the settings of one set and returns the first column at fault with a phrase saying why, or
 * nothing when all pass. PrepareAndCheck adjusts the record before handing it to CheckSettings,
 * because limits are derived from the final grid side. Both functions may write to the caller's
 * record.
 */
#include "control/settings_checks.h"

#include "control/batch_columns.h"
#include "control/batch_file.h"
#include "control/column_text.h"

namespace varokin {

namespace {

// The limits are texts so that one can name another column with its value, as in "is not within 1
// to Areal (100)".
std::string Within(const std::string& low, const std::string& high) { return "is not within " + low + " to " + high; }

}  // namespace

// Takes the keywords from the column's own list, so the message follows that list. The scratch
// record only gives the columns something to bind to. A name that matches no text column leaves
// the phrase without keywords.
std::string NotOneOf(std::string_view column) {
  RunSettings scratch;
  std::string text = "is not one of ";
  for (const BatchColumn& batchColumn : BatchColumns(scratch)) {
    if (batchColumn.name != column || batchColumn.kind() != BatchColumn::Text) continue;
    const auto& keywords = std::get<KeywordField>(batchColumn.field).keywords;
    for (size_t k = 0; k < keywords.size(); ++k) text += (k ? ", " : "") + std::string(keywords[k]);
  }
  return text;
}

std::optional<SettingsProblem> CheckSettings(RunSettings& p) {
  // Widened before multiplying: a side of 50000 gives 2500000000 cells, more than 32 signed bits
  // hold.
  const int64_t cells = static_cast<int64_t>(p.Areal) * p.Areal;
  const float realCells = static_cast<float>(cells);
  // Computed before Class is checked, but the tests of DWDmy and DWDStD that use it come after the
  // one that limits Class.
  const float bound = WeightClassBound(p.Class);
  const std::string areal = "Areal (" + std::to_string(p.Areal) + ")";
  const std::string grid = "Areal^2 (" + std::to_string(cells) + ")";
  const std::string classBound = RealText(bound) + " (e^(0.693147 Class), just below 2^Class)";
  auto unit = [](float v) { return v < 0.0f || v > 1.0f; };

  // This settles Areal too: with a side of 0 or less no SampA can pass.
  if (p.SampA <= 0 || p.SampA > p.Areal) return SettingsProblem{"SampA", Within("1", areal)};
  // Comes before minSa and StepSa, whose upper limit is maxSa.
  if (p.maxSa <= 0 || p.maxSa > cells) return SettingsProblem{"maxSa", Within("1", grid)};
  if (p.minSa <= 0 || p.minSa > p.maxSa || p.minSa > cells)
    return SettingsProblem{"minSa", Within("1", "maxSa (" + std::to_string(p.maxSa) + ")")};
  if (p.StepSa <= 0 || p.StepSa > p.maxSa)
    return SettingsProblem{"StepSa", Within("1", "maxSa (" + std::to_string(p.maxSa) + ")")};
  if (p.IndFac <= 0.0f) return SettingsProblem{"IndFac", "is not above 0"};
  if (p.Method == SampleDesign::other) return SettingsProblem{"Method", NotOneOf("Method")};
  if (p.Species <= 0) return SettingsProblem{"Species", "is not at least 1"};
  // A maxD of 0 or less switches the comparison off: minD 5 passes with maxD 0 but not with maxD
  // 3.
  if (p.maxD > 0.0f && p.minD > p.maxD)
    return SettingsProblem{"minD",
                           "is above maxD (" + RealText(p.maxD) + "); with maxD above 0 minD may not exceed it"};
  if (p.Dfluc < -1.0f || p.Dfluc > 1.0f) return SettingsProblem{"Dfluc", Within("-1", "1")};
  if (unit(p.Flucmy)) return SettingsProblem{"Flucmy", Within("0", "1")};
  if (unit(p.FlucStD)) return SettingsProblem{"FlucStD", Within("0", "1")};
  if (p.DWD == DensityWeightShape::other) return SettingsProblem{"DWD", NotOneOf("DWD")};
  if (p.SWD == SpeciesWeightShape::other) return SettingsProblem{"SWD", NotOneOf("SWD")};
  if (p.Class < 0 || p.Class > 50) return SettingsProblem{"Class", Within("0", "50")};
  if (p.SWDmy < 1.0f || p.SWDmy > 50.0f) return SettingsProblem{"SWDmy", Within("1", "50")};
  if (p.SWDStD < 0.0f || p.SWDStD > 50.0f) return SettingsProblem{"SWDStD", Within("0", "50")};
  if (unit(p.DFix)) return SettingsProblem{"DFix", Within("0", "1")};
  if (p.DWDmy < 0.0f || p.DWDmy > bound) return SettingsProblem{"DWDmy", Within("0", classBound)};
  if (p.DWDStD < 0.0f || p.DWDStD > bound) return SettingsProblem{"DWDStD", Within("0", classBound)};
  if (p.Aggreg < 0.0f || p.Aggreg > realCells) return SettingsProblem{"Aggreg", Within("0", grid)};
  if (p.AreaHet < 0.0f || p.AreaHet > realCells) return SettingsProblem{"AreaHet", Within("0", grid)};
  if (p.Scale1 < 1.0f) return SettingsProblem{"Scale1", "is not at least 1"};
  // Adjusts the record instead of returning a problem, which is why p is not const.
  ClampFractalDimension(p);
  if (p.Scale2 <= 0.0f) return SettingsProblem{"Scale2", "is not above 0"};
  if (unit(p.Birth)) return SettingsProblem{"Birth", Within("0", "1")};
  if (unit(p.mig)) return SettingsProblem{"mig", Within("0", "1")};
  if (p.SpecRate < 0.0f) return SettingsProblem{"SpecRate", "is not at least 0"};
  if (p.DivInd == DiversityIndex::other) return SettingsProblem{"DivInd", NotOneOf("DivInd")};
  if (p.RndHet == Heterogeneity::other) return SettingsProblem{"RndHet", NotOneOf("RndHet")};
  if (p.GridHet == Heterogeneity::other) return SettingsProblem{"GridHet", NotOneOf("GridHet")};
  if (p.Succ == StudyMode::other) return SettingsProblem{"Succ", NotOneOf("Succ")};
  if (p.SpecM == SpeciationMode::other) return SettingsProblem{"SpecM", NotOneOf("SpecM")};
  if (unit(p.Disp)) return SettingsProblem{"Disp", Within("0", "1")};
  // An unset DispSD passes; the negated comparison also refuses a NaN.
  if (p.DispSD && !(*p.DispSD > 0.0f)) return SettingsProblem{"DispSD", "is not above 0"};
  return std::nullopt;
}

// The blanking comes first so that a FracM it clears no longer changes Areal. The new side stays
// in the record even when a problem is returned.
std::optional<SettingsProblem> PrepareAndCheck(RunSettings& p) {
  BlankFracMWithoutHabitat(p);
  if (p.FracM == FractalMethod::rmd) p.Areal = RmdGridSide(p.Areal);
  return CheckSettings(p);
}

}  // namespace varokin
