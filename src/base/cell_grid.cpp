#include "base/cell_grid.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <new>
#include <utility>

#include "base/sorted_search.h"

namespace varokin {

namespace {

// The smallest slot of a cell of `size` entries (two or more).
size_t SlotFor(size_t size) { return std::bit_ceil(size); }

size_t Find(std::span<const CellEntry> entries, int32_t s) {
  return GuessedFirstNotBelow(entries, s, [](const CellEntry& entry) { return entry.species; });
}

}  // namespace

void CellGrid::Allocate(int32_t speciesCapacity, int32_t areal, ListLayout layout) {
  // A cell lists at most every species row.
  if (speciesCapacity >= (int32_t{1} << Cell::kSizeBits)) throw std::bad_alloc();
  capacity_ = speciesCapacity;
  areal_ = areal;
  layout_ = layout;
  const size_t cells = static_cast<size_t>(areal) * static_cast<size_t>(areal);
  const size_t bytes = std::max<size_t>(cells, 1) * sizeof(Cell);
  cells_ = std::unique_ptr<Cell[], FreeCells>(
      static_cast<Cell*>(AllocateLargeBlock(bytes, PageSize::smallUntilAdvised)), FreeCells{bytes});
  cellCount_ = cells;
  occupied_.assign((cells + 63) / 64, 0);
  std::vector<CellEntry>().swap(store_);
  std::vector<uint16_t>().swap(rowStore_);
  abandoned_ = rowsAbandoned_ = 0;
  ForgetFreeSlots();
  speciesTotals_.assign(static_cast<size_t>(speciesCapacity) + 1, 0);
  gridTotal_ = 0;
}

double CellGrid::StorageBytes(int32_t speciesCapacity, int32_t areal, double individuals) {
  const double rows = static_cast<double>(speciesCapacity);
  const double cells = static_cast<double>(areal) * static_cast<double>(areal);
  const double entries = std::min(std::max(individuals, 0.0), rows * cells);
  // Slots of powers of two, and as much again abandoned before the store is
  // compacted (counts of rows take no more than twice their cell's entries).
  return cells * (sizeof(Cell) + 1.0 / 8.0) + 4.0 * entries * sizeof(CellEntry) + (rows + 1.0) * sizeof(int64_t);
}

void CellGrid::ExpectIndividuals(int64_t individuals) {
  // Spread over the cells at random, this many individuals leave hardly a
  // small page of the cells untouched, so huge pages take no more memory.
  constexpr int64_t kCellsPerIndividual = 64;
  if (individuals >= static_cast<int64_t>(cellCount_ / kCellsPerIndividual)) {
    AdviseHugePages(cells_.get(), cells_.get_deleter().bytes);
  }
}

void CellGrid::Release() {
  cells_.reset();
  cellCount_ = 0;
  std::vector<uint64_t>().swap(occupied_);
  std::vector<CellEntry>().swap(store_);
  std::vector<uint16_t>().swap(rowStore_);
  std::vector<int64_t>().swap(speciesTotals_);
  abandoned_ = rowsAbandoned_ = 0;
  ForgetFreeSlots();
  capacity_ = areal_ = 0;
  gridTotal_ = 0;
}

void CellGrid::Clear() {
  // An empty grid's cells are all zero already (and, fresh from Allocate,
  // not even touched yet).
  if (gridTotal_ != 0) std::fill(cells_.get(), cells_.get() + cellCount_, Cell{});
  std::fill(occupied_.begin(), occupied_.end(), 0);
  store_.clear();
  rowStore_.clear();
  abandoned_ = rowsAbandoned_ = 0;
  ForgetFreeSlots();
  std::fill(speciesTotals_.begin(), speciesTotals_.end(), 0);
  gridTotal_ = 0;
}

int32_t CellGrid::LastSpecies(int32_t x, int32_t y) const {
  const Cell& cell = cells_[Index(x, y)];
  if (!cell.ByRows()) return cell.Size() == 0 ? 0 : EntriesOf(cell).back().species;
  const std::span<const uint16_t> rows = RowsOf(cell);
  for (size_t row = rows.size(); row-- > 0;) {
    if (rows[row] != 0) return static_cast<int32_t>(row) + 1;
  }
  return 0;
}

CellGrid::ListRoom CellGrid::Room() const {
  ListRoom room;
  for (const Cell& cell : std::span<const Cell>(cells_.get(), cellCount_)) {
    if (cell.ByRows()) {
      room.rowCounts += cell.Rows() * sizeof(uint16_t);
    } else if (!cell.Single()) {
      room.entries += cell.Size() * sizeof(CellEntry);
    }
  }
  room.entryStore = store_.capacity() * sizeof(CellEntry);
  room.rowStore = rowStore_.capacity() * sizeof(uint16_t);
  return room;
}

size_t CellGrid::Place(size_t cell, std::span<const CellEntry> entries, int32_t s) const {
  // A remembered place holds if the entry there is the species' own; else
  // the species stands where a search finds it.
  if (found_.cell == cell && found_.species == s && found_.place < entries.size() &&
      entries[found_.place].species == s) {
    return found_.place;
  }
  const size_t place = Find(entries, s);
  found_ = Found{cell, s, place};
  return place;
}

int32_t CellGrid::Count(int32_t s, int32_t x, int32_t y) const {
  const size_t index = Index(x, y);
  const Cell& cell = cells_[index];
  if (cell.shape <= Cell::kOneSpecies)
    return cell.shape == Cell::kOneSpecies && cell.head.species == s ? cell.head.count : 0;
  if (cell.ByRows()) {
    const auto row = static_cast<size_t>(s) - 1;
    return row < cell.Rows() ? rowStore_[cell.Begin() + row] : 0;
  }
  const std::span<const CellEntry> entries = EntriesOf(cell);
  const size_t at = Place(index, entries, s);
  return at < entries.size() && entries[at].species == s ? entries[at].count : 0;
}

template <class NewCount>
void CellGrid::Change(int32_t s, int32_t x, int32_t y, NewCount newCount) {
  const size_t index = Index(x, y);
  Cell& cell = cells_[index];
  // An empty cell or a cell of this one species, the most frequent cells of
  // a sparse grid, without a list.
  if (cell.shape == 0 || (cell.shape == Cell::kOneSpecies && cell.head.species == s)) {
    const int32_t before = cell.head.count;
    const int32_t count = newCount(before);
    if (count == before) return;
    if (before == 0 && layout_.rowCountsFrom <= 1) {
      // Cells of one species kept by rows: the list's own way.
    } else {
      cell.head = count == 0 ? CellEntry{} : CellEntry{s, count};
      cell.shape = count == 0 ? 0 : Cell::kOneSpecies;
      if ((before == 0) != (count == 0)) occupied_[index / 64] ^= uint64_t{1} << (index % 64);
      speciesTotals_[static_cast<size_t>(s)] += static_cast<int64_t>(count) - before;
      gridTotal_ += static_cast<int64_t>(count) - before;
      if (listener_ != nullptr) listener_->CountChanged(x, y, s, before, count);
      return;
    }
  }
  const int64_t totalBefore = cell.Total();
  int32_t before = 0;
  int32_t count = 0;
  bool done = false;
  if (cell.ByRows()) {
    const auto row = static_cast<size_t>(s) - 1;
    before = row < cell.Rows() ? RowsOf(cell)[row] : 0;
    count = newCount(before);
    if (count == before) return;
    done = ChangeRow(cell, s, count, before);
    if (!done) ToEntries(cell);
  }
  if (!done) {
    const std::span<CellEntry> entries = EntriesOf(cell);
    const size_t at = Place(index, entries, s);
    const bool held = at < entries.size() && entries[at].species == s;
    before = held ? entries[at].count : 0;
    count = newCount(before);
    if (count == 0) {
      if (held) Erase(cell, at);
    } else if (held) {
      entries[at].count = count;
    } else {
      Insert(cell, at, CellEntry{s, count});
    }
  }
  const int64_t change = static_cast<int64_t>(count) - before;
  speciesTotals_[static_cast<size_t>(s)] += change;
  gridTotal_ += change;
  const int64_t total = totalBefore + change;
  if ((totalBefore != 0) != (total != 0)) occupied_[index / 64] ^= uint64_t{1} << (index % 64);
  if (!cell.Single()) cell.SetTotal(total);
  if (listener_ != nullptr && count != before) listener_->CountChanged(x, y, s, before, count);
}

bool CellGrid::ChangeRow(Cell& cell, int32_t s, int32_t count, int32_t before) {
  if (count > kMostRowCount) return false;
  const auto row = static_cast<size_t>(s) - 1;
  const size_t size = cell.Size() + (count > 0 ? 1 : 0) - (before > 0 ? 1 : 0);
  if (row >= cell.Rows()) {
    // A species beyond the rows: an eighth more rows than the cell has (a
    // block at least), so that species placed in the order of their rows
    // move the cell now and then, not at every block; just enough when those
    // are too many for its species.
    size_t blocks = std::max(BlocksFor(s), cell.Blocks() + std::max<size_t>(1, cell.Blocks() / 8));
    if (MustLeaveRows(size, blocks)) blocks = BlocksFor(s);
    if (MustLeaveRows(size, blocks)) return false;
    MoveRows(cell, blocks);
  }
  RowsOf(cell)[row] = static_cast<uint16_t>(count);
  cell.SetSize(size);
  if (count == 0 && MustLeaveRows(size, cell.Blocks())) ToEntries(cell);
  return true;
}

uint32_t CellGrid::NewSlot(size_t slot) {
  std::vector<uint32_t>& free = freeSlots_[static_cast<size_t>(std::countr_zero(slot))];
  if (!free.empty()) {
    const uint32_t reused = free.back();
    free.pop_back();
    abandoned_ -= slot;
    return reused;
  }
  // A larger slot begins at the next multiple of its size; the entries
  // before it become free slots of the largest sizes their places allow.
  size_t end = store_.size();
  const size_t begin = slot < kFloatingSlot ? end : (end + slot - 1) & ~(slot - 1);
  if (begin + slot > std::numeric_limits<uint32_t>::max()) throw std::bad_alloc();
  store_.resize(begin + slot);
  for (size_t piece = end & (~end + 1); end < begin; end += piece, piece = end & (~end + 1))
    FreeSlot(static_cast<uint32_t>(end), piece);
  return static_cast<uint32_t>(begin);
}

void CellGrid::FreeSlot(uint32_t begin, size_t slot) {
  freeSlots_[static_cast<size_t>(std::countr_zero(slot))].push_back(begin);
  abandoned_ += slot;
}

void CellGrid::ForgetFreeSlots() {
  for (std::vector<uint32_t>& free : freeSlots_) free.clear();
  freeRowSlots_.clear();
}

void CellGrid::Insert(Cell& cell, size_t at, CellEntry entry) {
  const size_t size = cell.Size();
  const auto offset = static_cast<std::ptrdiff_t>(at);
  // A list takes counts of rows when it fills its room, or every 64 species
  // (after giving them up for a count beyond 16 bits, say).
  const bool room = size <= 1 || size == cell.Slot() || size % kRowBlock == 0;
  if (room && size + 1 >= layout_.rowCountsFrom && ToRows(cell, entry)) return;
  if (size == 0) {
    cell.head = entry;
    cell.SetShape(1, 1);
  } else if (size == 1) {
    const uint32_t begin = NewSlot(2);
    store_[begin + at] = entry;
    store_[begin + 1 - at] = cell.head;
    cell.SetBegin(begin);
    cell.SetShape(2, 2);
  } else if (size == cell.Slot()) {
    // The slot is full: one twice as large, and the full one is free.
    const uint32_t oldBegin = cell.Begin();
    const uint32_t begin = Middle(NewSlot(2 * size), 2 * size, size + 1);
    const auto old = store_.begin() + oldBegin;
    std::copy(old, old + offset, store_.begin() + begin);
    store_[begin + at] = entry;
    std::copy(old + offset, old + static_cast<std::ptrdiff_t>(size), store_.begin() + begin + offset + 1);
    FreeSlot(oldBegin, size);
    cell.SetBegin(begin);
    cell.SetShape(size + 1, 2 * size);
  } else {
    const uint32_t begin = cell.Begin();
    const auto first = store_.begin() + begin;
    const auto last = first + static_cast<std::ptrdiff_t>(size);
    const bool roomBefore = begin != cell.SlotBegin();
    const bool roomAfter = begin + size != cell.SlotBegin() + cell.Slot();
    if (roomBefore && (at < size - at || !roomAfter)) {
      std::copy(first, first + offset, first - 1);
      first[offset - 1] = entry;
      cell.SetBegin(begin - 1);
    } else {
      std::copy_backward(first + offset, last, last + 1);
      first[offset] = entry;
    }
    cell.SetShape(size + 1, cell.Slot());
  }
  CompactIfWasteful();
}

void CellGrid::Erase(Cell& cell, size_t at) {
  const size_t size = cell.Size();
  if (size == 1) {
    cell.head = CellEntry{};
    cell.SetShape(0, 1);
    return;
  }
  const uint32_t begin = cell.Begin();
  const uint32_t slotBegin = cell.SlotBegin();
  const size_t slot = cell.Slot();
  if (size == 2) {
    cell.head = store_[begin + 1 - at];
    cell.high = 0;
    cell.SetShape(1, 1);
    FreeSlot(slotBegin, slot);
    return;
  }
  const auto first = store_.begin() + begin;
  const auto offset = static_cast<std::ptrdiff_t>(at);
  uint32_t kept = begin;
  if (slot >= kFloatingSlot && at < size - 1 - at) {
    std::copy_backward(first, first + offset, first + offset + 1);
    ++kept;
  } else {
    std::copy(first + offset + 1, first + static_cast<std::ptrdiff_t>(size), first + offset);
  }
  const size_t left = size - 1;
  if (left > slot / 4) {
    cell.SetBegin(kept);
    cell.SetShape(left, slot);
    return;
  }
  // A quarter full: the list moves to a slot half as large, with room to
  // grow back before it moves again.
  const uint32_t moved = Middle(NewSlot(slot / 2), slot / 2, left);
  std::copy(store_.begin() + kept, store_.begin() + kept + static_cast<std::ptrdiff_t>(left), store_.begin() + moved);
  FreeSlot(slotBegin, slot);
  cell.SetBegin(moved);
  cell.SetShape(left, slot / 2);
}

bool CellGrid::ToRows(Cell& cell, CellEntry entry) {
  const std::span<const CellEntry> entries = EntriesOf(cell);
  const size_t size = entries.size() + 1;
  const int32_t last = std::max(entry.species, entries.empty() ? 0 : entries.back().species);
  const size_t blocks = BlocksFor(last);
  if (!MayKeepRows(size, blocks) || entry.count > kMostRowCount) return false;
  for (const CellEntry& held : entries) {
    if (held.count > kMostRowCount) return false;
  }
  const uint32_t begin = NewRowSlot(blocks);
  uint16_t* rows = rowStore_.data() + begin;
  for (const CellEntry& held : entries) rows[held.species - 1] = static_cast<uint16_t>(held.count);
  rows[entry.species - 1] = static_cast<uint16_t>(entry.count);
  // A single cell's total is its entry's count; a list's high half moves
  // below the blocks.
  const int64_t total = cell.Total();
  if (!cell.Single()) FreeSlot(cell.SlotBegin(), cell.Slot());
  cell.high = 0;
  cell.SetBegin(begin);
  cell.SetRows(size, blocks);
  cell.SetTotal(total);
  CompactIfWasteful();
  return true;
}

void CellGrid::ToEntries(Cell& cell) {
  const int64_t total = cell.Total();
  const size_t size = cell.Size();
  const uint32_t rowsBegin = cell.Begin();
  const size_t blocks = cell.Blocks();
  const auto rows = [&] { return std::span<const uint16_t>(rowStore_.data() + rowsBegin, blocks * kRowBlock); };
  Cell moved{};
  if (size == 1) {
    for (size_t row = 0; row < rows().size(); ++row) {
      if (rows()[row] != 0) moved.head = CellEntry{static_cast<int32_t>(row) + 1, rows()[row]};
    }
    moved.SetShape(1, 1);
  } else if (size >= 2) {
    const size_t slot = SlotFor(size);
    const uint32_t begin = Middle(NewSlot(slot), slot, size);
    size_t k = begin;
    for (size_t row = 0; row < rows().size(); ++row) {
      if (rows()[row] != 0) store_[k++] = CellEntry{static_cast<int32_t>(row) + 1, rows()[row]};
    }
    moved.SetBegin(begin);
    moved.SetShape(size, slot);
    moved.SetTotal(total);
  }
  FreeRowSlot(rowsBegin, blocks);
  cell = moved;
  CompactIfWasteful();
  CompactRowsIfWasteful();
}

void CellGrid::MoveRows(Cell& cell, size_t blocks) {
  const uint32_t begin = NewRowSlot(blocks);
  const uint32_t old = cell.Begin();
  const size_t kept = std::min(blocks, cell.Blocks()) * kRowBlock;
  std::copy(rowStore_.begin() + old, rowStore_.begin() + old + static_cast<std::ptrdiff_t>(kept),
            rowStore_.begin() + begin);
  FreeRowSlot(old, cell.Blocks());
  cell.SetBegin(begin);
  cell.SetRows(cell.Size(), blocks);
  CompactRowsIfWasteful();
}

uint32_t CellGrid::NewRowSlot(size_t blocks) {
  if (blocks < freeRowSlots_.size() && !freeRowSlots_[blocks].empty()) {
    const uint32_t reused = freeRowSlots_[blocks].back();
    freeRowSlots_[blocks].pop_back();
    rowsAbandoned_ -= blocks * kRowBlock;
    std::fill_n(rowStore_.begin() + reused, blocks * kRowBlock, uint16_t{0});
    return reused;
  }
  const size_t begin = rowStore_.size();
  const size_t end = begin + blocks * kRowBlock;
  if (end > std::numeric_limits<uint32_t>::max()) throw std::bad_alloc();
  // A quarter more room at a time, not twice as much: the store stays within
  // twice the counts its cells keep.
  if (end > rowStore_.capacity()) rowStore_.reserve(std::max(end, rowStore_.capacity() + rowStore_.capacity() / 4));
  rowStore_.resize(end);
  return static_cast<uint32_t>(begin);
}

void CellGrid::FreeRowSlot(uint32_t begin, size_t blocks) {
  if (blocks >= freeRowSlots_.size()) freeRowSlots_.resize(blocks + 1);
  freeRowSlots_[blocks].push_back(begin);
  rowsAbandoned_ += blocks * kRowBlock;
}

void CellGrid::CompactRowsIfWasteful() {
  if (rowStore_.size() < kSmallStore || 4 * rowsAbandoned_ <= rowStore_.size()) return;
  std::vector<uint16_t> compact(rowStore_.size() - rowsAbandoned_);
  size_t end = 0;
  for (Cell& cell : std::span<Cell>(cells_.get(), cellCount_)) {
    if (!cell.ByRows()) continue;
    const auto first = rowStore_.begin() + cell.Begin();
    std::copy(first, first + static_cast<std::ptrdiff_t>(cell.Rows()),
              compact.begin() + static_cast<std::ptrdiff_t>(end));
    cell.SetBegin(static_cast<uint32_t>(end));
    end += cell.Rows();
  }
  rowStore_.swap(compact);
  rowsAbandoned_ = 0;
  freeRowSlots_.clear();
}

void CellGrid::Compact() {
  // The larger slots first, from the largest size down, so that each begins
  // at a multiple of its size with nothing between them; then the smaller
  // ones in the order of their cells.
  std::array<size_t, 33> bySize{};
  for (const Cell& cell : std::span<const Cell>(cells_.get(), cellCount_)) {
    if (!cell.ByRows() && cell.Size() > 1) {
      bySize[static_cast<size_t>(std::countr_zero(SlotFor(cell.Size())))] += SlotFor(cell.Size());
    }
  }
  const auto floating = static_cast<size_t>(std::countr_zero(kFloatingSlot));
  size_t end = 0;
  for (size_t k = bySize.size(); k-- > floating;) end += std::exchange(bySize[k], end);
  size_t smaller = end;
  for (size_t k = 0; k < floating; ++k) end += bySize[k];
  std::vector<CellEntry> compact(end);
  for (Cell& cell : std::span<Cell>(cells_.get(), cellCount_)) {
    const size_t size = cell.Size();
    if (cell.ByRows() || size <= 1) continue;
    const size_t slot = SlotFor(size);
    size_t& slotBegin = slot < kFloatingSlot ? smaller : bySize[static_cast<size_t>(std::countr_zero(slot))];
    const uint32_t begin = Middle(static_cast<uint32_t>(slotBegin), slot, size);
    slotBegin += slot;
    const auto first = store_.begin() + cell.Begin();
    std::copy(first, first + static_cast<std::ptrdiff_t>(size), compact.begin() + begin);
    cell.SetBegin(begin);
    cell.SetShape(size, slot);
  }
  store_.swap(compact);
  abandoned_ = 0;
  for (std::vector<uint32_t>& free : freeSlots_) free.clear();
}

void CellGrid::Set(int32_t s, int32_t x, int32_t y, int32_t count) {
  Change(s, x, y, [count](int32_t) { return count; });
}

bool CellGrid::RemoveOne(int32_t s, int32_t x, int32_t y) {
  bool removed = false;
  Change(s, x, y, [&removed](int32_t before) {
    removed = before > 0;
    return removed ? before - 1 : before;
  });
  return removed;
}

void CellGrid::Add(int32_t s, int32_t x, int32_t y, int32_t delta) {
  Change(s, x, y, [delta](int32_t before) {
    const int64_t count = int64_t{before} + delta;
    if (count > std::numeric_limits<int32_t>::max()) throw CountLimitReached{};
    return static_cast<int32_t>(count);
  });
}

}  // namespace varokin
