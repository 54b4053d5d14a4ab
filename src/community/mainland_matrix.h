// The mainland study's matrix file of cell capacities.
#pragma once

#include <string>

#include "base/mainland_matrix.h"
#include "io/console.h"
#include "io/text_file.h"

namespace varokin {

// Reads the open matrix file of a grid of side areal into matrix, echoing
// each row read on the console; the last line read stays in lineBuffer.
void ReadMainlandMatrix(int32_t areal, Console& console, InputFile& file, std::string& lineBuffer,
                        MainlandMatrix& matrix);

}  // namespace varokin
