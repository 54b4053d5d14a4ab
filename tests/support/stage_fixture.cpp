/*
 * Keeps a run state whose console and result files write to memory, so a test can run one stage
 * and read its text at once. Settings come first, then MakeSet or MakeCheckedSet, which size the
 * set from them; result files must be opened before a stage writes to them.
 */
#include "support/stage_fixture.h"

#include <array>
#include <fstream>

#include "io/text_field.h"
#include "support/program_run.h"

namespace varokin::testing {

namespace {

// The one list of files and stems, used for both opening and closing.
std::array<std::pair<ResultFile*, const char*>, 6> StemsOf(ResultFiles& f) {
  return {{{&f.distribution, "Distribution"},
           {&f.grid, "Grid"},
           {&f.cells, "Cells"},
           {&f.analysis, "Analysis"},
           {&f.sample, "Sample"},
           {&f.succession, "Succession"}}};
}

}  // namespace

StageFixture::StageFixture() : console_(in_, out_), state(console_, [] { return 0; }) { state.random.SetSeed(1); }

StageFixture::~StageFixture() {
  // The set was made from the state's pool, so it goes while the state is whole.
  set.reset();
  for (auto [file, stem] : StemsOf(state.files)) file->Close();
  state.inputs.batch.Close();
  state.inputs.distribution.Close();
  state.inputs.matrix.Close();
}

void StageFixture::OpenResultFiles() {
  for (auto [file, stem] : StemsOf(state.files)) {
    // Opening again starts from empty text. A std::map does not move its elements, so each stream
    // stays in place while later stems are added.
    texts_[stem].str("");
    file->OpenOn(texts_[stem], stem);
  }
}

std::string StageFixture::FileText(const std::string& stem) { return texts_[stem].str(); }

// Qualified because this method's name hides the free function Lines.
std::vector<std::string> StageFixture::Lines(ResultFile& file) { return testing::Lines(FileText(file.Stem())); }

void StageFixture::OpenInput(InputFile& file, const std::string& contents) {
  // Numbered names (input1.txt, input2.txt) keep a second input from overwriting the first.
  const std::filesystem::path path = directory_ / ("input" + std::to_string(++inputs_) + ".txt");
  std::ofstream(path, std::ios::binary) << contents;
  file.Open(path.string());
}

SetState& StageFixture::MakeSet(int32_t spare) {
  // The old set goes before the new one is made, so references from an earlier call end here.
  set.reset();
  return set.emplace(state.settings, state.settings.Species + spare, state.pool);
}

SetState& StageFixture::MakeCheckedSet() {
  set.reset();
  return set.emplace(state.settings, state.pool);
}

// Fields not named here keep their values.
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
  p.MaxIndividuals = 250.0f;
}

}  // namespace varokin::testing
