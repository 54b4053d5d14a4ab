/*
 * Shrinks the habitat table to one small map per set while its rows stream past. A first pass over
 * the sets' rows finds the replicate to draw and its grid side; the habitat rows of that replicate
 * are then added up as weighted sums in map blocks, and a last pass divides the sums by their
 * weights. The first usable habitat row of a set fixes its block sizes, which the later rows must
 * match.
 */
#include "report/habitat_maps.h"

#include <algorithm>
#include <limits>
#include <string>

#include "report/run_tables.h"

namespace varokin {

namespace {

// While rows are read, map.means holds sums, not means. A tableBlock of 0 says that no usable row
// has come yet and that the vectors are still empty.
struct Accumulating {
  int64_t replicate = 0;  // the first of the set
  int64_t areal = 0;
  int64_t tableBlock = 0;  // the table's block side, from its first row
  HabitatMap map;
  std::vector<double> weights;  // cells summed into each block
};

// Rounds up, for a not negative and b at least 1: 300 over 128 gives 427 / 128 = 3.
int64_t CeilDiv(int64_t a, int64_t b) { return (a + b - 1) / b; }

}  // namespace

std::map<int64_t, HabitatMap> ReadHabitatMaps(const std::filesystem::path& tablesDir, const RowsBySet& sets) {
  std::map<int64_t, Accumulating> building;
  for (const auto& [set, rows] : sets) {
    Accumulating& a = building[set];
    // Starts at the largest value, so that the set's first row replaces it.
    a.replicate = std::numeric_limits<int64_t>::max();
    for (const nlohmann::json& row : rows) {
      const int64_t replicate = row["replicate"].get<int64_t>();
      if (replicate < a.replicate) {
        a.replicate = replicate;
        a.areal = static_cast<int64_t>(NumberIn(row, "areal_cells").value_or(0));
      }
    }
  }
  int64_t rowNumber = 0;
  ForEachRow(tablesDir, Table::habitat, {"block_size_cells", "x", "y", "habitat"}, {"block_size_cells", "x", "y"},
             [&](int64_t set, nlohmann::json&& row) {
               // Counted before any return, so the number in an error message includes the rows of
               // other sets and replicates.
               ++rowNumber;
               const auto found = building.find(set);
               if (found == building.end() || row["replicate"].get<int64_t>() != found->second.replicate) return;
               Accumulating& a = found->second;
               const int64_t b = row["block_size_cells"].get<int64_t>();
               const int64_t x = row["x"].get<int64_t>();
               const int64_t y = row["y"].get<int64_t>();
               if (a.tableBlock == 0) {
                 // Leaves tableBlock at 0, so the set's next row tries again.
                 if (b < 1 || a.areal < 1) return;
                 a.tableBlock = b;
                 // Map blocks of whole table blocks, at most kMapBlocks along each side.
                 const int64_t tableBlocks = CeilDiv(a.areal, b);
                 a.map.areal = a.areal;
                 // With 1000 cells a side and b = 3 there are 334 table blocks; 334 over 128
                 // rounds up to 3, so a map block has 9 cells a side and the map 112 blocks.
                 a.map.block = b * CeilDiv(tableBlocks, kMapBlocks);
                 a.map.blocks = CeilDiv(a.areal, a.map.block);
                 const auto cells = static_cast<size_t>(a.map.blocks * a.map.blocks);
                 a.map.means.assign(cells, 0.0);
                 a.weights.assign(cells, 0.0);
               }
               const int64_t x0 = (x - 1) * b;  // the block's first cell, from 0
               const int64_t y0 = (y - 1) * b;
               // With one block side throughout, a table block never straddles two map blocks, and
               // the bounds keep the index below inside the vectors.
               if (b != a.tableBlock || x0 < 0 || y0 < 0 || x0 >= a.areal || y0 >= a.areal) {
                 throw TablesError((tablesDir / "habitat.csv").string() + " row " + std::to_string(rowNumber) +
                                   ": block (" + std::to_string(x) + ", " + std::to_string(y) + ") of side " +
                                   std::to_string(b) + " is not a block of set " + std::to_string(set) + "'s grid of " +
                                   std::to_string(a.areal) + " cells a side");
               }
               const auto value = NumberIn(row, "habitat");
               // Adds neither sum nor weight, so a missing value does not pull the mean towards
               // zero.
               if (!value) return;
               // A block cut by the grid's edge weighs the cells it holds.
               const double cells = static_cast<double>(std::min(b, a.areal - x0) * std::min(b, a.areal - y0));
               // In the grid of 1000 cells above, x = 4 and y = 10 start at cells 9 and 27, which
               // gives 1 x 112 + 3 = 115.
               const auto at = static_cast<size_t>((x0 / a.map.block) * a.map.blocks + y0 / a.map.block);
               a.map.means[at] += *value * cells;
               a.weights[at] += cells;
             });
  std::map<int64_t, HabitatMap> maps;
  for (auto& [set, a] : building) {
    // A set without a usable row gets no entry, rather than an empty map.
    if (a.tableBlock == 0) continue;
    for (size_t i = 0; i < a.weights.size(); ++i)
      a.map.means[i] = a.weights[i] > 0 ? a.map.means[i] / a.weights[i] : std::numeric_limits<double>::quiet_NaN();
    maps[set] = std::move(a.map);
  }
  return maps;
}

}  // namespace varokin
