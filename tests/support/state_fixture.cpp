/*
 * Holds a run state whose files live in a temporary directory, with result files and inputs opened
 * only when a test asks for them. FileText and OpenInput work through that directory, and the
 * destructor closes whatever the state may hold open. UseSmallSet fills the settings directly,
 * without the dialogue or a batch file.
 */
#include "support/state_fixture.h"

#include <fstream>

#include "io/text_field.h"

namespace varokin::testing {

namespace fs = std::filesystem;

// The fixed seed makes the random draws repeat from test to test.
StateFixture::StateFixture() : console_(in_, out_), state(console_, [] { return 0; }) { state.random.SetSeed(1); }

StateFixture::~StateFixture() {
  for (ResultFile* file : {&state.files.distribution, &state.files.grid, &state.files.cells, &state.files.analysis,
                           &state.files.sample, &state.files.succession}) {
    file->Close();
  }
  state.inputs.batch.Close();
  state.inputs.distribution.Close();
  state.inputs.matrix.Close();
}

void StateFixture::OpenResultFiles() {
  ResultFiles& f = state.files;
  for (auto [file, stem] : {std::pair{&f.distribution, "Distribution"},
                            {&f.cells, "Cells"},
                            {&f.analysis, "Analysis"},
                            {&f.sample, "Sample"},
                            {&f.succession, "Succession"}}) {
    file->Open((directory_ / (std::string(stem) + ".txt")).string(), stem);
  }
}

std::string StateFixture::FileText(const std::string& stem) {
  ResultFiles& f = state.files;
  // Only the file with this stem is flushed. A stem without a file on disk gives an empty text.
  for (ResultFile* file : {&f.distribution, &f.cells, &f.analysis, &f.sample, &f.succession}) {
    if (file->Stem() == stem) file->Flush();
  }
  std::ifstream in(directory_ / (stem + ".txt"), std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void StateFixture::OpenInput(InputFile& file, const std::string& contents) {
  // The count is shared by all fixtures in the process, so a second input gets a new name and does
  // not overwrite one that may still be open.
  static int count = 0;
  const fs::path path = directory_ / ("input" + std::to_string(++count) + ".txt");
  std::ofstream(path, std::ios::binary) << contents;
  file.Open(path.string());
}

// Birth, mig, SpecRate, SpecM and Disp are not assigned here and keep what p held. Words are
// padded to the fixed text widths.
void UseSmallSet(RunSettings& p) {
  p.Areal = 5;
  p.SampA = 5;
  p.maxSa = 5;
  p.minSa = 1;
  p.StepSa = 1;
  p.IndFac = 1.0f;
  p.Method = Padded("lin", kText7);
  p.Species = 10;
  p.maxD = 10.0f;
  p.minD = 1.0f;  // already a count
  p.Dfluc = 0.0f;
  p.Flucmy = 0.5f;
  p.FlucStD = 0.0f;
  p.DWD = Padded("rnd", kText7);
  p.SWD = Padded("normal", kText7);
  p.Class = 3;
  p.SWDmy = 2.0f;
  p.SWDStD = 1.0f;
  p.DWDmy = 1.0f;
  p.DWDStD = 0.0f;
  p.Aggreg = 0.0f;
  p.AreaHet = 0.0f;
  p.RndHet = Padded("fix", kText7);
  p.FracM = std::string(kText7, ' ');
  p.Scale1 = 2.0f;
  p.Scale2 = 1.0f;
  p.DivInd = Padded("sha", kText7);
  p.GridHet = Padded("fix", kText7);
  p.Succ = Padded("no", kText4);
  p.PrintInitial = YesNo::no;
  p.BodyWeight = YesNo::no;
  // Equals maxD 10 times the 25 cells of the grid; it does not follow when a test changes either
  // one here.
  p.MaxIndividuals = 250.0f;
}

}  // namespace varokin::testing
