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

void CellGrid::Allocate(int32_t speciesCapacity, int32_t areal) {
  // A cell lists at most every species row.
  if (speciesCapacity >= (int32_t{1} << Cell::kSizeBits)) throw std::bad_alloc();
  capacity_ = speciesCapacity;
  areal_ = areal;
  const size_t cells = static_cast<size_t>(areal) * static_cast<size_t>(areal);
  const size_t bytes = std::max<size_t>(cells, 1) * sizeof(Cell);
  cells_ = std::unique_ptr<Cell[], FreeCells>(
      static_cast<Cell*>(AllocateLargeBlock(bytes, PageSize::smallUntilAdvised)), FreeCells{bytes});
  cellCount_ = cells;
  occupied_.assign((cells + 63) / 64, 0);
  std::vector<CellEntry>().swap(store_);
  abandoned_ = 0;
  ForgetFreeSlots();
  speciesTotals_.assign(static_cast<size_t>(speciesCapacity) + 1, 0);
  gridTotal_ = 0;
}

double CellGrid::StorageBytes(int32_t speciesCapacity, int32_t areal, double individuals) {
  const double rows = static_cast<double>(speciesCapacity);
  const double cells = static_cast<double>(areal) * static_cast<double>(areal);
  const double entries = std::min(std::max(individuals, 0.0), rows * cells);
  // Slots of powers of two, and as much again abandoned before the store is
  // compacted.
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
  std::vector<int64_t>().swap(speciesTotals_);
  abandoned_ = 0;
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
  abandoned_ = 0;
  ForgetFreeSlots();
  std::fill(speciesTotals_.begin(), speciesTotals_.end(), 0);
  gridTotal_ = 0;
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
  const std::span<const CellEntry> entries = Entries(x, y);
  const size_t at = Place(Index(x, y), entries, s);
  return at < entries.size() && entries[at].species == s ? entries[at].count : 0;
}

template <class NewCount>
void CellGrid::Change(int32_t s, int32_t x, int32_t y, NewCount newCount) {
  const size_t index = Index(x, y);
  Cell& cell = cells_[index];
  const std::span<CellEntry> entries = EntriesOf(cell);
  const size_t at = Place(index, entries, s);
  const bool held = at < entries.size() && entries[at].species == s;
  const int32_t before = held ? entries[at].count : 0;
  const int32_t count = newCount(before);
  const int64_t change = static_cast<int64_t>(count) - before;
  speciesTotals_[static_cast<size_t>(s)] += change;
  gridTotal_ += change;
  const int64_t totalBefore = cell.Total();
  const int64_t total = totalBefore + change;
  if ((totalBefore != 0) != (total != 0)) occupied_[index / 64] ^= uint64_t{1} << (index % 64);
  if (count == 0) {
    if (held) Erase(cell, at);
  } else if (held) {
    entries[at].count = count;
  } else {
    Insert(cell, at, CellEntry{s, count});
  }
  if (cell.Size() > 1) cell.SetTotal(total);
  if (listener_ != nullptr && count != before) listener_->CountChanged(x, y, s, at, before, count);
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
}

void CellGrid::Insert(Cell& cell, size_t at, CellEntry entry) {
  const size_t size = cell.Size();
  const auto offset = static_cast<std::ptrdiff_t>(at);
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

void CellGrid::Compact() {
  // The larger slots first, from the largest size down, so that each begins
  // at a multiple of its size with nothing between them; then the smaller
  // ones in the order of their cells.
  std::array<size_t, 33> bySize{};
  for (const Cell& cell : std::span<const Cell>(cells_.get(), cellCount_)) {
    if (cell.Size() > 1) bySize[static_cast<size_t>(std::countr_zero(SlotFor(cell.Size())))] += SlotFor(cell.Size());
  }
  const auto floating = static_cast<size_t>(std::countr_zero(kFloatingSlot));
  size_t end = 0;
  for (size_t k = bySize.size(); k-- > floating;) end += std::exchange(bySize[k], end);
  size_t smaller = end;
  for (size_t k = 0; k < floating; ++k) end += bySize[k];
  std::vector<CellEntry> compact(end);
  for (Cell& cell : std::span<Cell>(cells_.get(), cellCount_)) {
    const size_t size = cell.Size();
    if (size <= 1) continue;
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
  ForgetFreeSlots();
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
