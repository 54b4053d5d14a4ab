#include "base/cell_grid.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace varokin {

namespace {

std::vector<CellEntry>::const_iterator Find(const std::vector<CellEntry>& entries, int32_t s) {
  return std::lower_bound(entries.begin(), entries.end(), s,
                          [](const CellEntry& entry, int32_t species) { return entry.species < species; });
}

}  // namespace

void CellGrid::Allocate(int32_t speciesCapacity, int32_t areal) {
  capacity_ = speciesCapacity;
  areal_ = areal;
  cells_.assign(static_cast<size_t>(areal) * static_cast<size_t>(areal), {});
  speciesTotals_.assign(static_cast<size_t>(speciesCapacity) + 1, 0);
  gridTotal_ = 0;
}

double CellGrid::StorageBytes(int32_t speciesCapacity, int32_t areal, double individuals) {
  const double rows = static_cast<double>(speciesCapacity);
  const double cells = static_cast<double>(areal) * static_cast<double>(areal);
  const double entries = std::min(std::max(individuals, 0.0), rows * cells);
  return cells * sizeof(Cell) + entries * sizeof(CellEntry) + (rows + 1.0) * sizeof(int64_t);
}

void CellGrid::Release() {
  std::vector<Cell>().swap(cells_);
  std::vector<int64_t>().swap(speciesTotals_);
  capacity_ = areal_ = 0;
  gridTotal_ = 0;
}

void CellGrid::Clear() {
  for (Cell& cell : cells_) cell = Cell{};
  std::fill(speciesTotals_.begin(), speciesTotals_.end(), 0);
  gridTotal_ = 0;
}

int32_t CellGrid::Count(int32_t s, int32_t x, int32_t y) const {
  const std::vector<CellEntry>& entries = At(x, y).entries;
  const auto at = Find(entries, s);
  return at != entries.end() && at->species == s ? at->count : 0;
}

template <class NewCount>
void CellGrid::Change(int32_t s, int32_t x, int32_t y, NewCount newCount) {
  Cell& cell = At(x, y);
  std::vector<CellEntry>& entries = cell.entries;
  const auto at = entries.begin() + (Find(entries, s) - entries.cbegin());
  const bool held = at != entries.end() && at->species == s;
  const int32_t before = held ? at->count : 0;
  const int32_t count = newCount(before);
  const int64_t change = static_cast<int64_t>(count) - before;
  speciesTotals_[static_cast<size_t>(s)] += change;
  gridTotal_ += change;
  cell.total += change;
  if (count == 0) {
    if (held) entries.erase(at);
  } else if (held) {
    at->count = count;
  } else {
    entries.insert(at, CellEntry{s, count});
  }
}

void CellGrid::Set(int32_t s, int32_t x, int32_t y, int32_t count) {
  Change(s, x, y, [count](int32_t) { return count; });
}

void CellGrid::Add(int32_t s, int32_t x, int32_t y, int32_t delta) {
  Change(s, x, y, [delta](int32_t before) {
    const int64_t count = int64_t{before} + delta;
    if (count > std::numeric_limits<int32_t>::max()) throw CountLimitReached{};
    return static_cast<int32_t>(count);
  });
}

}  // namespace varokin
