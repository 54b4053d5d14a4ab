// RunSettings: the one program-wide parameter record (the 35 batch columns,
// the opening answers and the derived values) and the derived-value steps
// that complete a set once it has been read.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace varokin {

struct RunSettings {
  // The 35 batch columns, in column order. Texts are blank padded to their
  // field length; an empty text has never been set and matches no keyword.
  int32_t Areal = 0;
  int32_t SampA = 0;
  int32_t maxSa = 0;
  int32_t minSa = 0;
  int32_t StepSa = 0;
  float IndFac = 0.0f;
  std::string Method;  // 7
  int32_t Species = 0;
  float maxD = 0.0f;
  float minD = 0.0f;
  float Dfluc = 0.0f;
  float Flucmy = 0.0f;
  float FlucStD = 0.0f;
  std::string DWD;  // 7
  std::string SWD;  // 7
  int32_t Class = 0;
  float SWDmy = 0.0f;
  float SWDStD = 0.0f;
  float DWDmy = 0.0f;
  float DWDStD = 0.0f;
  float Aggreg = 0.0f;
  float AreaHet = 0.0f;
  std::string RndHet;             // 7
  std::string FracM = "rmd    ";  // 7
  float Scale1 = 0.0f;
  float Scale2 = 0.0f;
  float Birth = 0.0f;
  float mig = 0.0f;
  float SpecRate = 0.0f;
  std::string DivInd;  // 7
  float DFix = 0.0f;
  std::string GridHet;         // 7
  std::string SpecM = "r   ";  // 4
  std::string Succ = "no  ";   // 4
  float Disp = 0.0f;

  // Parameter tables only: the standard deviation, in cells, of the Gaussian
  // dispersal kernel used when 0 < Disp < 1; nothing: the grid side.
  std::optional<float> DispSD;

  // Fields of the current assemblage line of a distribution file.
  int32_t FileSpecies = 0;
  std::string Model;  // 9
  float ConstK = 0.0f;
  float ConstX = 0.0f;
  float TruncF = 0.0f;

  // Opening answers.
  std::string Ending = std::string(50, ' ');
  std::string PrintInitial;        // 7
  std::string PrintGrid;           // 4
  std::string Source = "g      ";  // 7
  std::string BodyWeight;          // 7
  std::string BatchRun;            // 7
  std::string InputName = std::string(50, ' ');

  float MaxIndividuals = 0.0f;
  int32_t ModelNo = 0;
};

// Field lengths of the keyword texts.
constexpr size_t kText7 = 7;
constexpr size_t kText4 = 4;

// Fixed values of the program.
constexpr int32_t kRankOrderRows = 5000;
constexpr int32_t kMaxWeightClasses = 50;
constexpr int32_t kUnitSize = 1;
constexpr int32_t kRandomOrders = 20;

bool FileSource(const RunSettings& settings);  // Source "m" or "o"

// Derived values, each step on its own so that the batch and the dialogue
// can apply them where their own order puts them.
void BlankFracMWithoutHabitat(RunSettings& settings);  // AreaHet 0: FracM blank
void ClampFractalDimension(RunSettings& settings);     // "rmd": Scale1 to 2 .. 3
void ReplaceFileSourceFields(RunSettings& settings);   // sources "m" and "o"
void ComputeMaxIndividuals(RunSettings& settings, bool atLeastOne);
void ConvertMinDensity(RunSettings& settings);  // density -> count
void CapSampleSizes(RunSettings& settings);     // per design
// The bound E of the density-weight mean and deviation: e^(0.693147 Class).
float WeightClassBound(int32_t classes);

}  // namespace varokin
