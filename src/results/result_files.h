// The six fixed-width result files of a program run.
#pragma once

#include <array>

#include "io/text_file.h"

namespace varokin {

struct ResultFiles {
  ResultFile distribution;
  ResultFile grid;
  ResultFile cells;
  ResultFile analysis;
  ResultFile sample;
  ResultFile succession;

  // The six, in the order of kResultFileKinds.
  std::array<ResultFile*, 6> All();
  std::array<const ResultFile*, 6> All() const;
};

// A result file of the run and the stem of its name.
struct ResultFileKind {
  ResultFile ResultFiles::*file;
  const char* stem;
};

// The one list of the six result files, in the order they are opened.
inline constexpr std::array<ResultFileKind, 6> kResultFileKinds{{
    {&ResultFiles::distribution, "Distribution"},
    {&ResultFiles::grid, "Grid"},
    {&ResultFiles::cells, "Cells"},
    {&ResultFiles::analysis, "Analysis"},
    {&ResultFiles::sample, "Sample"},
    {&ResultFiles::succession, "Succession"},
}};

inline std::array<ResultFile*, 6> ResultFiles::All() {
  std::array<ResultFile*, 6> files{};
  for (size_t i = 0; i < files.size(); ++i) files[i] = &(this->*kResultFileKinds[i].file);
  return files;
}

inline std::array<const ResultFile*, 6> ResultFiles::All() const {
  std::array<const ResultFile*, 6> files{};
  for (size_t i = 0; i < files.size(); ++i) files[i] = &(this->*kResultFileKinds[i].file);
  return files;
}

}  // namespace varokin
