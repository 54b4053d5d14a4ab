// RunParameters: the checked parameters of a set, as the opening answers, a
// batch line or the dialogue, a parameter table and a distribution file's
// assemblage line give them: the 35 batch columns, DispSD, the assemblage
// line's fields and the opening answers. The readers fill it; the steps that
// belong to reading a set (FracM blanked without habitat, the grid side of an
// "rmd" habitat rescaled, its fractal dimension clamped) are here too, since
// the checks are made on their results.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/setting_keywords.h"

namespace varokin {

struct RunParameters {
  // The 35 batch columns, in column order. Keyword columns hold the keyword
  // their text names together with the text, blank padded to the field
  // length given; a text never set is empty and names no keyword.
  int32_t Areal = 0;                // side of the square grid, in cells (Areal x Areal cells)
  int32_t SampA = 0;                // side of the sampled square window, in cells (1 .. Areal)
  int32_t maxSa = 0;                // largest sample size, in sample units (>= 1; capped per design)
  int32_t minSa = 0;                // smallest sample size, in sample units (1 .. maxSa)
  int32_t StepSa = 0;               // step between successive sample sizes, in sample units (1 .. maxSa)
  float IndFac = 0.0f;              // individuals the dynamics handle, as a multiple of the metacommunity size (> 0)
  Keyword<SampleDesign> Method;     // sampling design; text of 7
  int32_t Species = 0;              // number of species (>= 1); a file source sets it from the file
  float maxD = 0.0f;                // largest density, individuals per cell; 0 or less: no maximum
  float minD = 0.0f;                // smallest density, individuals per cell; once derived, a count for the grid
  float Dfluc = 0.0f;               // density fluctuation: 0 random, 1 log-random, between: mixed, -1 none
  float Flucmy = 0.0f;              // mean of the density fluctuations (0 .. 1)
  float FlucStD = 0.0f;             // standard deviation of the density fluctuations (0 .. 1)
  Keyword<DensityWeightShape> DWD;  // shape of the density-weight distribution; text of 7
  Keyword<SpeciesWeightShape> SWD;  // shape of the species-weight distribution; text of 7
  int32_t Class = 0;                // number of body-weight classes (0 .. 50)
  float SWDmy = 0.0f;               // mean of the species-weight distribution, in weight classes (1 .. 50)
  float SWDStD = 0.0f;              // its standard deviation, in weight classes (0 .. 50)
  float DWDmy = 0.0f;               // density-weight mean; exponent of "power", slope of "linear" (0 .. E)
  float DWDStD = 0.0f;              // its standard deviation, for "normal" and "logn" (0 .. E)
  float Aggreg = 0.0f;              // aggregation of the individuals; 0: Poisson random placement (0 .. Areal^2)
  float AreaHet = 0.0f;             // degree of habitat heterogeneity; 0: homogeneous habitat (0 .. Areal^2)
  Keyword<Heterogeneity> RndHet;    // habitat response drawn once for all species (fix) or per species (rnd); text of 7
  Keyword<FractalMethod> FracM{"rmd    "};  // kind of fractal habitat grid; text of 7, blank when AreaHet is 0
  float Scale1 = 0.0f;             // "super": first fractal coefficient (>= 1); "rmd": fractal dimension (2 .. 3)
  float Scale2 = 0.0f;             // second fractal coefficient (> 0)
  float Birth = 0.0f;              // birth rate per cycle (0 .. 1)
  float mig = 0.0f;                // migration rate per cycle (0 .. 1)
  float SpecRate = 0.0f;           // speciation probability per cycle (>= 0)
  Keyword<DiversityIndex> DivInd;  // diversity index of the statistics; text of 7
  float DFix = 0.0f;               // relative standard deviation of cell densities after placing; 0: zero sum (0 .. 1)
  Keyword<Heterogeneity> GridHet;  // one habitat grid for all species (fix) or a new one per species (rnd); text of 7
  Keyword<SpeciationMode> SpecM{"r   "};  // mode of speciation; text of 4
  Keyword<StudyMode> Succ{"no  "};        // study during the dynamics: none, succession, mainland; text of 4
  float Disp = 0.0f;                      // dispersal limitation: 1 none, 0 strongest (0 .. 1)

  std::optional<float> DispSD;  // Gaussian kernel's standard deviation when 0 < Disp < 1, in cells; none: Areal

  // Fields of the current assemblage line of a distribution file.
  int32_t FileSpecies = 0;  // number of species of the distribution
  std::string Model;        // model type of the distribution; text of 9 (4 characters read)
  float ConstK = 0.0f;      // parameter z of the distribution
  float ConstX = 0.0f;      // parameter X of the distribution
  float TruncF = 0.0f;      // truncation factor of the distribution

  // Opening answers.
  std::string Ending = std::string(50, ' ');        // appended to every result file stem; text of 50
  YesNo PrintInitial = YesNo::other;                // record the initial sampled community in the Succession file
  YesNo PrintGrid = YesNo::other;                   // write the Grid file
  SpeciesSource Source = SpeciesSource::generated;  // where the species pool comes from
  YesNo BodyWeight = YesNo::other;                  // the distribution file holds a body weight per species
  YesNo BatchRun = YesNo::other;                    // parameter sets come from a batch file
  std::string InputName = std::string(50, ' ');     // batch file name as typed, or "Manual input"; text of 50
};

// Field lengths of the keyword texts.
constexpr size_t kText7 = 7;
constexpr size_t kText4 = 4;

// Fixed values of the program.
constexpr int32_t kRankOrderRows = 5000;
constexpr int32_t kMaxWeightClasses = 50;
constexpr int32_t kUnitSize = 1;
constexpr int32_t kRandomOrders = 20;

bool FileSource(const RunParameters& parameters);  // Source "m" or "o"
// The designs "ind" and "oct": species found in one unit alone count as its
// endemics, and the total sample's individuals are printed as a whole number.
bool EndemicsDesign(const RunParameters& parameters);
// The Succession file receives the set: a succession or mainland study, or
// the printing of the initial distribution.
bool SuccessionFileInUse(const RunParameters& parameters);

// The steps of reading a set that come before (or, for the fractal
// dimension, after) its checks, each on its own so that the batch and the
// dialogue can take them where their own order puts them.
void BlankFracMWithoutHabitat(RunParameters& parameters);  // AreaHet 0: FracM blank
// The side of an "rmd" grid read from a batch line or a table: 2^p + 1, p
// the nearest integer to log2(areal).
int32_t RmdGridSide(int32_t areal);
// The grid a set of a parameter file runs on: FracM blanked without
// habitat, then the side of an "rmd" grid rescaled by RmdGridSide.
void BlankFracMAndRescaleRmdGrid(RunParameters& parameters);
void ClampFractalDimension(RunParameters& parameters);  // "rmd": Scale1 to 2 .. 3
// The bound E of the density-weight mean and deviation: e^(0.693147 Class),
// just below 2^Class.
float WeightClassBound(int32_t classes);

}  // namespace varokin
