// The six fixed-width result files of a program run.
#pragma once

#include "io/text_file.h"

namespace varokin {

struct ResultFiles {
  ResultFile distribution;
  ResultFile grid;
  ResultFile cells;
  ResultFile analysis;
  ResultFile sample;
  ResultFile succession;
};

}  // namespace varokin
