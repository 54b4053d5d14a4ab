// The mainland study's matrix file of cell capacities.
#pragma once

#include <optional>
#include <string>

#include "base/mainland_matrix.h"
#include "io/console.h"
#include "io/text_file.h"

namespace varokin {

// Reads the open matrix file of a grid of side areal into matrix, echoing
// each row read on the console.
void ReadMainlandMatrix(int32_t areal, Console& console, InputFile& file, MainlandMatrix& matrix);

// The open matrix file checked, as its reader reads it, against the grid of
// side areal it serves: a heading line, then areal rows that give at least
// areal capacities each, of which the first areal are whole numbers of at
// most 12 characters, at least 0 (rows and values beyond the grid are not
// read, as the reader leaves them). The first problem as "line 3: ..."
// (naming the value where one is at fault), or nothing.
std::optional<std::string> MainlandMatrixProblem(InputFile& file, int32_t areal);

}  // namespace varokin
