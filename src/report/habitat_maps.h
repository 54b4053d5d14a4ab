// The habitat of each set as the report draws it: the habitat table read a
// row at a time into the means of square blocks, at most kMapBlocks along
// each side of the grid, so that neither the report's memory nor its page
// grows with the habitat's cells.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <vector>

#include "report/table_reading.h"

namespace varokin {

// Blocks along each side of a map, at most.
inline constexpr int64_t kMapBlocks = 128;

struct HabitatMap {
  int64_t areal = 0;   // cells along each side of the grid
  int64_t block = 1;   // cells along each side of a block (the last may be cut by the grid's edge)
  int64_t blocks = 0;  // blocks along each side
  // Mean habitat of the cells of block (bx, by), from 1, at
  // (bx - 1) x blocks + by - 1; NaN where the table holds none of its cells.
  std::vector<double> means;
};

// The map of the first replicate of each set whose habitat table holds
// rows, the grid's side taken from areal_cells of the sets table. Throws
// TablesError for a malformed habitat table (as ForEachRow) and for a row
// outside its set's grid.
std::map<int64_t, HabitatMap> ReadHabitatMaps(const std::filesystem::path& tablesDir, const RowsBySet& sets);

}  // namespace varokin
