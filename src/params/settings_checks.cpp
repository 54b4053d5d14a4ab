/*
 * Judges a settings record against the ranges and keywords its columns allow and returns the first
 * problem found, or nothing. Batch columns are checked from two tables whose entries pair a test
 * with two functions that word its failure. CheckSettings runs both tables and then the DispSD
 * range, leaving the record as it is. PrepareAndCheck tests Areal, rescales the grid, calls
 * CheckSettings and clamps the fractal dimension of a set that passed, so it can change the
 * caller's record. Some entries count on earlier ones having passed, so the order within the
 * tables matters.
 */
#include "params/settings_checks.h"

#include "io/field_format.h"
#include "params/batch_columns.h"
#include "params/column_text.h"

namespace varokin {

namespace {

// One check of a column: the values it fails on, the batch file's message
// and what the column allows, as a scripted run names it.
struct ColumnCheck {
  std::string_view column;
  // True means the value is refused. The tests are lambdas without captures, which convert to
  // plain function pointers, so the record passed in is their only input.
  bool (*fails)(const RunParameters&);
  std::string (*message)(const RunParameters&);
  // Worded as the rest of a sentence about the value, such as "is not within 1 to 50"; like
  // message, it is called only after fails has returned true.
  std::string (*allowed)(const RunParameters&);
};

std::string Within(const std::string& low, const std::string& high) { return "is not within " + low + " to " + high; }

// Both ends pass: 0 and 1 are allowed, 1.01 is not.
bool OutsideUnit(float value) { return value < 0.0f || value > 1.0f; }
// One factor is widened first so that the product is formed in 64 bits: a side of 50000 has
// 2500000000 cells, more than an int32_t can hold.
int64_t Cells(const RunParameters& p) { return static_cast<int64_t>(p.Areal) * p.Areal; }
// For comparison with the float columns Aggreg and AreaHet. The count is exact up to a side of
// 4096 (16777216 cells); beyond that it may be rounded, as 4097 squared, 16785409, becomes
// 16785408.
float RealCells(const RunParameters& p) { return static_cast<float>(Cells(p)); }
// PrepareAndCheck searches the allowed text for the word "Areal" to decide whether to add the side
// as given, so the word must stay in this text.
std::string GridText(const RunParameters& p) { return "Areal^2 (" + std::to_string(Cells(p)) + ")"; }
// The upper bound shown for minSa and StepSa. minSa is also tested against the cell count, but
// maxSa has by then passed its own check against that count, so naming maxSa is enough.
std::string MaxSaText(const RunParameters& p) { return "maxSa (" + std::to_string(p.maxSa) + ")"; }
// The upper bound shown for DWDmy and DWDStD. Class stands before both in the table, so the bound
// is worked out here only for a Class from 0 to 50.
std::string ClassBoundText(const RunParameters& p) {
  // The formula is spelled out because the bound falls a little short of a power of two: by it,
  // Class 10 gives about 1023.998, so a DWDmy of 1024 is refused.
  return RealText(WeightClassBound(p.Class)) + " (e^(0.693147 Class), just below 2^Class)";
}

// The columns up to the study, in the batch file's order.
const ColumnCheck kUpToStudy[] = {
    {"SampA", [](const RunParameters& p) { return p.SampA <= 0 || p.SampA > p.Areal; },
     [](const RunParameters& p) { return " Error while reading area: " + I(p.SampA, 3); },
     [](const RunParameters& p) { return Within("1", "Areal (" + std::to_string(p.Areal) + ")"); }},
    {"maxSa", [](const RunParameters& p) { return p.maxSa <= 0 || p.maxSa > Cells(p); },
     [](const RunParameters& p) { return " Error while reading max. sample size: " + I(p.maxSa, 3); },
     [](const RunParameters& p) { return Within("1", GridText(p)); }},
    {"minSa", [](const RunParameters& p) { return p.minSa <= 0 || p.minSa > p.maxSa || p.minSa > Cells(p); },
     [](const RunParameters& p) { return " Error while reading min. sample size: " + I(p.minSa, 3); },
     [](const RunParameters& p) { return Within("1", MaxSaText(p)); }},
    {"StepSa", [](const RunParameters& p) { return p.StepSa <= 0 || p.StepSa > p.maxSa; },
     [](const RunParameters& p) { return " Error while reading step width: " + I(p.StepSa, 3); },
     [](const RunParameters& p) { return Within("1", MaxSaText(p)); }},
    {"IndFac", [](const RunParameters& p) { return p.IndFac <= 0.0f; },
     [](const RunParameters& p) { return " Error while reading the number of replicates" + F(p.IndFac, 7, 2); },
     [](const RunParameters&) { return std::string("is not above 0"); }},
    {"Method", [](const RunParameters& p) { return p.Method == SampleDesign::other; },
     [](const RunParameters& p) { return " Error while reading method of sampling: " + p.Method.text().substr(0, 3); },
     [](const RunParameters&) { return NotOneOf("Method"); }},
    {"Species", [](const RunParameters& p) { return p.Species <= 0; },
     [](const RunParameters& p) { return " Error while reading No. species: " + I(p.Species, 3); },
     [](const RunParameters&) { return std::string("is not at least 1"); }},
    {"minD", [](const RunParameters& p) { return p.maxD > 0.0f && p.minD > p.maxD; },
     [](const RunParameters& p) { return " Error while reading min. density: " + F(p.minD, 9, 5); },
     [](const RunParameters& p) {
       // maxD is shown because the limit exists only while maxD is above 0: minD 3 fails with maxD
       // 2 but passes with maxD 0.
       return "is above maxD (" + RealText(p.maxD) + "); with maxD above 0 minD may not exceed it";
     }},
    {"Dfluc", [](const RunParameters& p) { return p.Dfluc < -1.0f || p.Dfluc > 1.0f; },
     [](const RunParameters& p) { return " Error while reading type of density fluct.: " + F(p.Dfluc, 7, 2); },
     [](const RunParameters&) { return Within("-1", "1"); }},
    {"Flucmy", [](const RunParameters& p) { return OutsideUnit(p.Flucmy); },
     [](const RunParameters& p) { return " Error while reading mean of density fluct.: " + F(p.Flucmy, 7, 2); },
     [](const RunParameters&) { return Within("0", "1"); }},
    {"FlucStD", [](const RunParameters& p) { return OutsideUnit(p.FlucStD); },
     [](const RunParameters& p) {
       return " Error while reading standard deviation of density fluct.: " + F(p.FlucStD, 7, 2);
     },
     [](const RunParameters&) { return Within("0", "1"); }},
    {"DWD", [](const RunParameters& p) { return p.DWD == DensityWeightShape::other; },
     [](const RunParameters& p) { return " Error while reading DWD distribution: " + p.DWD.text().substr(0, 6); },
     [](const RunParameters&) { return NotOneOf("DWD"); }},
    {"SWD", [](const RunParameters& p) { return p.SWD == SpeciesWeightShape::other; },
     [](const RunParameters& p) { return " Error while reading SWD distribution: " + p.SWD.text().substr(0, 6); },
     [](const RunParameters&) { return NotOneOf("SWD"); }},
    {"Class", [](const RunParameters& p) { return p.Class < 0 || p.Class > 50; },
     [](const RunParameters& p) { return " Error while reading No. of weight classes: " + I(p.Class, 2); },
     [](const RunParameters&) { return Within("0", "50"); }},
    {"SWDmy", [](const RunParameters& p) { return p.SWDmy < 1.0f || p.SWDmy > 50.0f; },
     [](const RunParameters& p) { return " Error while reading mean of SWD: " + F(p.SWDmy, 5, 2); },
     [](const RunParameters&) { return Within("1", "50"); }},
    {"SWDStD", [](const RunParameters& p) { return p.SWDStD < 0.0f || p.SWDStD > 50.0f; },
     [](const RunParameters& p) { return " Error while reading standard deviation of SWD: " + F(p.SWDStD, 5, 2); },
     [](const RunParameters&) { return Within("0", "50"); }},
    {"DFix", [](const RunParameters& p) { return OutsideUnit(p.DFix); },
     [](const RunParameters& p) { return " Error while reading the cell density variability" + F(p.DFix, 5, 2); },
     [](const RunParameters&) { return Within("0", "1"); }},
    {"DWDmy", [](const RunParameters& p) { return p.DWDmy < 0.0f || p.DWDmy > WeightClassBound(p.Class); },
     [](const RunParameters& p) { return " Error while reading mean of DWD: " + F(p.DWDmy, 7, 2); },
     [](const RunParameters& p) { return Within("0", ClassBoundText(p)); }},
    {"DWDStD", [](const RunParameters& p) { return p.DWDStD < 0.0f || p.DWDStD > WeightClassBound(p.Class); },
     [](const RunParameters& p) { return " Error while reading standard deviation  of DWD: " + F(p.DWDStD, 7, 2); },
     [](const RunParameters& p) { return Within("0", ClassBoundText(p)); }},
    {"Aggreg", [](const RunParameters& p) { return p.Aggreg < 0.0f || p.Aggreg > RealCells(p); },
     [](const RunParameters& p) { return " Error while reading aggregation: " + F(p.Aggreg, 7, 2); },
     [](const RunParameters& p) { return Within("0", GridText(p)); }},
    {"AreaHet", [](const RunParameters& p) { return p.AreaHet < 0.0f || p.AreaHet > RealCells(p); },
     [](const RunParameters& p) { return " Error while reading degree of areal heterogeneity: " + F(p.AreaHet, 7, 2); },
     [](const RunParameters& p) { return Within("0", GridText(p)); }},
    {"Scale1", [](const RunParameters& p) { return p.Scale1 < 1.0f; },
     [](const RunParameters& p) { return " Error while reading the first fractal coefficient: " + F(p.Scale1, 7, 2); },
     [](const RunParameters&) { return std::string("is not at least 1"); }},
    {"Scale2", [](const RunParameters& p) { return p.Scale2 <= 0.0f; },
     [](const RunParameters& p) { return " Error while reading the second fractal coefficient: " + F(p.Scale2, 7, 2); },
     [](const RunParameters&) { return std::string("is not above 0"); }},
    {"Birth", [](const RunParameters& p) { return OutsideUnit(p.Birth); },
     [](const RunParameters& p) { return " Error while reading the birth rate: " + F(p.Birth, 7, 2); },
     [](const RunParameters&) { return Within("0", "1"); }},
    {"mig", [](const RunParameters& p) { return OutsideUnit(p.mig); },
     [](const RunParameters& p) { return " Error while reading coefficient of the mig rate: " + F(p.mig, 7, 2); },
     [](const RunParameters&) { return Within("0", "1"); }},
    {"SpecRate", [](const RunParameters& p) { return p.SpecRate < 0.0f; },
     [](const RunParameters& p) {
       // Unlike Birth and mig, SpecRate has no upper bound here: 1.5 passes, and only a negative
       // value gets this message.
       return " Error while reading coefficient of the speciation rate: " + F(p.SpecRate, 7, 2);
     },
     [](const RunParameters&) { return std::string("is not at least 0"); }},
    {"DivInd", [](const RunParameters& p) { return p.DivInd == DiversityIndex::other; },
     [](const RunParameters& p) { return " Error while reading diversity index: " + p.DivInd.text().substr(0, 6); },
     [](const RunParameters&) { return NotOneOf("DivInd"); }},
    {"RndHet", [](const RunParameters& p) { return p.RndHet == Heterogeneity::other; },
     [](const RunParameters& p) { return " Error while reading fixed heterogeneity: " + p.RndHet.text().substr(0, 3); },
     [](const RunParameters&) { return NotOneOf("RndHet"); }},
    {"GridHet", [](const RunParameters& p) { return p.GridHet == Heterogeneity::other; },
     [](const RunParameters& p) {
       // Shows at most three characters of the keyword's text; a shorter or empty text is shown
       // whole, since substr from 0 cannot go out of range.
       return " Error while reading fixed grid heterogeneity: " + p.GridHet.text().substr(0, 3);
     },
     [](const RunParameters&) { return NotOneOf("GridHet"); }},
    {"Succ", [](const RunParameters& p) { return p.Succ == StudyMode::other; },
     [](const RunParameters& p) { return " Error while reading succesion option: " + p.Succ.text().substr(0, 3); },
     [](const RunParameters&) { return NotOneOf("Succ"); }},
};

// The columns after the study.
const ColumnCheck kSpeciationAndDispersal[] = {
    {"SpecM", [](const RunParameters& p) { return p.SpecM == SpeciationMode::other; },
     [](const RunParameters& p) { return " Error while reading mode of speciation: " + p.SpecM.text().substr(0, 3); },
     [](const RunParameters&) { return NotOneOf("SpecM"); }},
    {"Disp", [](const RunParameters& p) { return OutsideUnit(p.Disp); },
     [](const RunParameters& p) { return " Error while reading dispersion parameter: " + F(p.Disp, 7, 2); },
     [](const RunParameters&) { return Within("0", "1"); }},
};

SettingsProblem ProblemOf(const ColumnCheck& check, const RunParameters& p) {
  // The order here is column, allowed, message, while ColumnCheck lists message before allowed.
  // Both are strings, so a swap would compile and put each text in the other's place.
  return SettingsProblem{check.column, check.allowed(p), check.message(p)};
}

}  // namespace

// Takes the keywords from the column's own binding, so the message follows the list the batch
// columns carry. Binding needs a record to point into, hence the scratch one, whose values are not
// used. The name must match a text column exactly; for any other name the result ends after "is
// not one of ".
std::string NotOneOf(std::string_view column) {
  RunParameters scratch;
  std::string text = "is not one of ";
  for (const BatchColumn& batchColumn : BatchColumns(scratch)) {
    // The kind is tested before the std::get below, which would throw on a column bound to an
    // integer or a real.
    if (batchColumn.name != column || batchColumn.kind() != BatchColumn::Text) continue;
    const auto& keywords = std::get<KeywordField>(batchColumn.field).keywords;
    for (size_t k = 0; k < keywords.size(); ++k) text += (k ? ", " : "") + std::string(keywords[k]);
  }
  return text;
}

// Stops at the first failure, in table order. With Areal 10, maxSa 200 and minSa 150 the answer is
// maxSa, above the 100 cells; minSa is not judged until maxSa is mended.
std::optional<SettingsProblem> CheckColumnsUpToStudy(const RunParameters& p) {
  for (const ColumnCheck& check : kUpToStudy) {
    if (check.fails(p)) return ProblemOf(check, p);
  }
  return std::nullopt;
}

// Works like CheckColumnsUpToStudy on the shorter table; neither of its two tests looks at another
// column, so it can also be called by itself.
std::optional<SettingsProblem> CheckSpeciationAndDispersal(const RunParameters& p) {
  for (const ColumnCheck& check : kSpeciationAndDispersal) {
    if (check.fails(p)) return ProblemOf(check, p);
  }
  return std::nullopt;
}

// Expects Areal to be the side the run will use already, since several bounds derive from it. The
// DispSD range is written as a negated "within", so a NaN, which fails both comparisons, is
// refused too; a set without a DispSD skips that test.
std::optional<SettingsProblem> CheckSettings(const RunParameters& p) {
  if (auto problem = CheckColumnsUpToStudy(p)) return problem;
  if (auto problem = CheckSpeciationAndDispersal(p)) return problem;
  // Only a table row gives a DispSD; the batch file has no column for it. A
  // kernel narrower than half a cell almost never leaves its cell, and one
  // far wider than the grid almost never lands in it: either would keep a
  // migration event drawing for ever.
  if (p.DispSD && !(*p.DispSD >= kSmallestDispSD && *p.DispSD <= kDispSDPerSide * static_cast<float>(p.Areal)))
    return SettingsProblem{"DispSD", Within(RealText(kSmallestDispSD), "10 x Areal (" + std::to_string(p.Areal) + ")"),
                           ""};
  return std::nullopt;
}

// Changes p as it goes, and a failure does not undo that: after a problem found by CheckSettings,
// p may already hold the rescaled side. Only the Areal problem returns with p untouched. Its
// message is empty, as is that of DispSD, so a caller must be ready for a problem with only a
// column and an allowed text.
std::optional<SettingsProblem> PrepareAndCheck(RunParameters& p) {
  // A grid needs a side of a cell at least. Below that the batch file's
  // checks would name SampA against the side an "rmd" habitat gives the
  // grid, not the side that is at fault.
  if (p.Areal < kSmallestSide)
    return SettingsProblem{
        "Areal", "is not at least " + std::to_string(kSmallestSide) + " (the side of the grid, in cells)", ""};
  // Kept before the next call overwrites Areal; the note added to a problem needs both sides.
  const int32_t given = p.Areal;
  // Has to come before the checks: the limits of SampA, maxSa, Aggreg, AreaHet and DispSD are all
  // taken from p.Areal and would otherwise be measured against a side the grid does not have.
  BlankFracMAndRescaleRmdGrid(p);
  std::optional<SettingsProblem> problem = CheckSettings(p);
  // A bound of the side an "rmd" habitat changed says the side it was given.
  if (problem && p.Areal != given && problem->allowed.find("Areal") != std::string::npos)
    problem->allowed +=
        " (Areal " + std::to_string(given) + " with an rmd habitat is a side of " + std::to_string(p.Areal) + ")";
  // Left until the checks have passed, so that they judge the values as they stood before the
  // clamp and a refused set is not clamped.
  if (!problem) ClampFractalDimension(p);
  return problem;
}

}  // namespace varokin
