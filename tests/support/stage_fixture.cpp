/*
 * Gives a stage test a run state with open result files and arrays sized from the settings. A test
 * fills in the settings first, then calls AllocateSetArrays, runs its stage and reads the files
 * with Lines.
 */
#include "support/stage_fixture.h"

#include <fstream>

#include "support/program_run.h"

namespace varokin::testing {

namespace fs = std::filesystem;

StageFixture::StageFixture() : console(in, out), state(console, [] { return 0; }) {
  ResultFiles& f = state.files;
  for (auto [file, stem] : {std::pair{&f.distribution, "Distribution"},
                            {&f.grid, "Grid"},
                            {&f.cells, "Cells"},
                            {&f.analysis, "Analysis"},
                            {&f.sample, "Sample"},
                            {&f.succession, "Succession"}}) {
    file->Open((directory_ / (std::string(stem) + ".txt")).string(), stem);
  }
}

// directory_ is declared last and so destroyed first; the files are closed here, before it goes.
StageFixture::~StageFixture() {
  ResultFiles& f = state.files;
  for (ResultFile* file : {&f.distribution, &f.grid, &f.cells, &f.analysis, &f.sample, &f.succession}) file->Close();
}

void StageFixture::AllocateSetArrays(int32_t spare) {
  const RunSettings& s = state.settings;
  // The grid and layout below take this capacity, so it is set first: 10 species and 5 spare give
  // 15.
  state.pool.SpeciesCapacity = s.Species + spare;
  state.pool.table.Allocate(state.pool.SpeciesCapacity);
  state.grid.Allocate(state.pool.SpeciesCapacity, s.Areal);
  state.habitat.Allocate(s.Areal);
  state.layout.Allocate(s.Areal, state.pool.SpeciesCapacity, s.maxSa);
}

std::vector<std::string> StageFixture::Lines(ResultFile& file) {
  // Buffered text must reach the disk before the second stream reads the file.
  file.Flush();
  std::ifstream stream(directory_ / (file.Stem() + ".txt"), std::ios::binary);
  std::stringstream contents;
  contents << stream.rdbuf();
  return testing::Lines(contents.str());
}

}  // namespace varokin::testing
