// The parameter dialogue in its order: grid and sampling design, habitat,
// dynamics, studies, community size; the weights and densities of a
// generated community follow in dialogue_density.cpp.
#include "console/dialogue.h"

#include <algorithm>

#include "console/console_answers.h"
#include "console/dialogue_density.h"
#include "console/opening_questions.h"
#include "io/field_format.h"
#include "session/result_file_opening.h"

namespace varokin {

namespace {

// The grid side comes first because it is the upper limit for the sampled side. A slash for SampA
// is accepted only if the old value still fits the new grid.
void AskGridAndDesign(Console& console, RunParameters& p) {
  p.Areal = AskIntegerIn(console, {"Length of the total grid "}, p.Areal, 2, kLargestInteger);
  p.SampA = AskIntegerIn(console, {"Length of the grid to be sampled"}, p.SampA, 2, p.Areal);
  do {
    p.Method = AskWord(
        console,
        {"Mode of sampling: Sequential adding (nested design)(seq),", "random dependent (dep), independent (ind),",
         "sequential dividing the sample area into octaves (oct),",
         "sampling a diagonal of the grid (lin), or sampling all cells (all)"},
        p.Method.text(), kText7);
  } while (p.Method == SampleDesign::other);
}

// The density spread is asked for the designs that use it; an answer that is
// negative or not a number goes back to the number of individuals handled.
void AskHandlingAndDensitySpread(Console& console, RunParameters& p) {
  for (;;) {
    p.IndFac = AskRealIn(console, {"Number of individuals to be handled as multiple of total metacommunity size"},
                         p.IndFac, 1.0f, kLargestReal);
    // Designs other than these three leave here with DFix unchanged.
    if (p.Method != SampleDesign::oct && p.Method != SampleDesign::ind && p.Method != SampleDesign::all) return;
    const std::optional<float> spread = TryReal(
        console, {"Relative standard deviation of cell densities after placing (0 to 1)", "Type 0 for a zero sum run"},
        p.DFix);
    if (!spread) continue;
    // Stored before the sign test, so after -0.5 a slash at the next round offers -0.5 again and
    // the loop continues. Zero is accepted.
    p.DFix = *spread;
    if (p.DFix >= 0.0f) return;
  }
}

void AskSampleSizes(Console& console, RunParameters& p) {
  // maxSa must be settled first, since it limits both of the next answers: with maxSa = 100, minSa
  // and StepSa must lie in 1 to 100.
  p.maxSa = AskIntegerIn(console, {"Maximum sample size (sample units)?"}, p.maxSa, 1, kLargestInteger);
  p.minSa = AskIntegerIn(console, {"Minimum sample size (sample units)?"}, p.minSa, 1, p.maxSa);
  p.StepSa = AskIntegerIn(console, {"Step-width sampling?"}, p.StepSa, 1, p.maxSa);
}

void AskDiversityIndex(Console& console, RunParameters& p) {
  do {
    // Read by character position, without a current value: a slash is an ordinary character here,
    // and the index has to be typed for each dialogue.
    p.DivInd = AskChars(console, {"Type of diversity index", "Shannon (sha), Simpson (simp), or Smith-Wilson (evar)"},
                        6, kText7);
  } while (p.DivInd == DiversityIndex::other);
}

// The side of an "rmd" grid: the smallest power of two not below the side,
// plus 1 (the largest 32-bit side when that does not fit).
int32_t DialogueRmdGridSide(int32_t areal) {
  // Side 100 gives 128 + 1 = 129, and so does 128, but 129 itself gives 257. The power is 64 bits
  // wide because a side above 2^30 needs 2^31, which an int32_t cannot hold.
  int64_t power = 1;
  while (power < areal) power *= 2;
  return static_cast<int32_t>(std::min<int64_t>(power + 1, kLargestInteger));
}

void AskFractalGrid(Console& console, RunParameters& p) {
  // Without habitat heterogeneity both coefficients become 1 and the remaining questions are
  // skipped, so GridHet keeps its earlier value.
  if (p.AreaHet <= 0.0f) {
    p.Scale1 = 1.0f;
    p.Scale2 = 1.0f;
    return;
  }
  const Prompt firstCoefficient{"Fractal grid? For super: enter the first fractal coefficient (>1)",
                                "Enter 1 for no fractality",
                                "Fractal grid? For rmd: enter the fractal dimension (between 2 and 3)"};
  // Only "super" has a lower limit of 1 here. For "rmd" any real is taken and then brought into
  // range by ClampFractalDimension.
  const float lowest = p.FracM == FractalMethod::super ? 1.0f : kSmallestReal;
  p.Scale1 = AskRealIn(console, firstCoefficient, p.Scale1, lowest, kLargestReal);
  if (p.FracM == FractalMethod::rmd) {
    ClampFractalDimension(p);
    // Areal changes after SampA was checked against it. The new side is never below the old one,
    // so SampA still fits in the grid.
    p.Areal = DialogueRmdGridSide(p.Areal);
    console.Line("Gridsize rescaled to " + I(p.Areal, 5) + " x" + I(p.Areal, 5));
  }
  do {
    // Zero and negative answers are asked again; the refused value becomes the current one that a
    // slash keeps.
    p.Scale2 = AskReal(console, {"Fractal grid? Give the second fractal coefficient (must be >0)"}, p.Scale2);
  } while (p.Scale2 <= 0.0f);
  do {
    p.GridHet = AskChars(console, {"Habitat heterogeneity fixed (fix) or different for each species (rnd)"}, 6, kText7);
  } while (p.GridHet == Heterogeneity::other);
}

void AskHabitat(Console& console, RunParameters& p) {
  p.Aggreg = AskRealIn(console, {"Aggregation? 0 for Poisson random"}, p.Aggreg, 0.0f, kLargestReal);
  p.AreaHet =
      AskRealIn(console, {"Degree of habitat heterogeneity? 0 if no heterogeneity"}, p.AreaHet, 0.0f, kLargestReal);
  p.FracM = AskWord(
      console,
      {"What kind of fractal grid? Superposition (super) or random midpoint displacement (rmd)", "Default is rmd"},
      p.FracM.text(), kText7);
  // FracM is asked even when AreaHet is 0, so it is adjusted here, before AskFractalGrid or any
  // later step reads it.
  BlankFracMWithoutHabitat(p);
  do {
    p.RndHet = AskChars(console, {"Habitat heterogeneity fixed (fix) or normally random distributed (rnd)"}, 6, kText7);
  } while (p.RndHet == Heterogeneity::other);
  // Comes last because it branches on AreaHet and FracM and may enlarge the grid.
  AskFractalGrid(console, p);
}

// Birth, migration and speciation rates: Real 6.5, above 0.
float AskRate(Console& console, const Prompt& prompt) {
  for (;;) {
    // Six characters with five implied decimals: "050000" is 0.5 and "000100" is 0.001. There is
    // no current value to keep, and a rate of 0 or below is asked again.
    const float rate = AskImpliedReal(console, prompt, 6, 5);
    if (rate > 0.0f) return rate;
  }
}

void AskDynamics(Console& console, RunParameters& p, ResultFile& succession) {
  p.Birth = AskRate(console, {"Birth rate (0 < birth < 1)"});
  p.mig = AskRate(console, {"Mig rate (0 < mig < 1)"});
  p.SpecRate = AskRate(console, {"Speciation probability per cycle (between 0 and 1)"});
  do {
    p.Succ = AskWord(console,
                     {"Studying succession or mainland patterns (succ/main/no)",
                      "Varokinest will clear one randomly chosen cell after placing",
                      "Of a second cell half of the species number will be eliminated"},
                     p.Succ.text(), kText4);
  } while (p.Succ == StudyMode::other);
  // Asked only when no study is chosen; with the other modes PrintInitial keeps the value it had.
  if (p.Succ == StudyMode::no) p.PrintInitial = AskPrintInitial(console);
  // Succ must be known before this test. The file name uses Ending, which these questions do not
  // set, so the caller must have filled it before the dialogue. A failure to open shows up here,
  // before the remaining questions.
  if (SuccessionFileInUse(p)) {
    OpenResultFile(p.Ending, succession, "Succession");
  }
  do {
    p.SpecM =
        AskWord(console, {"Mode of speciation: point mutation (p) or random fission (r)"}, p.SpecM.text(), kText4);
  } while (p.SpecM == SpeciationMode::other);
  // Both ends are accepted: 0 for maximum limitation and 1 for none.
  p.Disp = AskRealIn(
      console, {"Dispersion limitation (0<Disp<1), for not limitation enter 1,", "for maximum limitation enter 0"},
      p.Disp, 0.0f, 1.0f);
}

void AskCommunitySize(Console& console, RunParameters& p) {
  // With a file source Species is not asked, and the value already in the parameters stands.
  if (!FileSource(p)) p.Species = AskIntegerIn(console, {"Number of species?"}, p.Species, 1, kLargestInteger);
  p.maxD = AskReal(console, {"Max. density per cell, if dmin adjusted to 1 type 0"}, p.maxD);
  // Computed in 64 bits, since a side of 50000 already gives 2,500,000,000 cells. It uses the side
  // after any "rmd" rescale, so the habitat questions must come earlier.
  const int64_t cells = static_cast<int64_t>(p.Areal) * p.Areal;
  const Prompt minimum =
      Prompt::Formatted({"Min. density? (enter 0 to set min = 1 ind /" + X(1) + I(cells, 6) + X(1) + "cells)"});
  // A positive maxD is the upper limit of minD; at 0 or below, minD has no upper limit.
  p.minD = AskRealIn(console, minimum, p.minD, kSmallestReal, p.maxD > 0.0f ? p.maxD : kLargestReal);
}

}  // namespace

// The order of the steps carries meaning: the design decides whether the density spread is asked,
// the habitat may enlarge the grid, and the community size counts the cells of the final grid.
// Every answer goes straight into p, so a dialogue broken off by the end of console input leaves p
// partly filled.
void ParameterDialogue(Console& console, RunParameters& p, ResultFile& succession) {
  AskGridAndDesign(console, p);
  AskHandlingAndDensitySpread(console, p);
  AskSampleSizes(console, p);
  AskDiversityIndex(console, p);
  AskHabitat(console, p);
  AskDynamics(console, p, succession);
  AskCommunitySize(console, p);
  // Weights and densities are asked only for a generated community, after its species number is
  // known.
  if (!FileSource(p)) AskWeightsAndDensities(console, p);
}

RunSettings DialogueSet(Console& console, RunParameters& parameters, ResultFile& succession, int32_t setNumber) {
  // The answers stay in the caller's parameters, so a later dialogue on the same object offers
  // them as the current values a slash keeps.
  ParameterDialogue(console, parameters, succession);
  return DeriveSettings(parameters, setNumber, false);
}

}  // namespace varokin
