// CellGrid: the number of individuals of each species row in each cell.
// Callers see counts, changes and totals; how a cell keeps its counts is the
// grid's business. A cell of a single species keeps its entry beside its
// total. A cell of a few species, or of species spread thinly over many
// rows, keeps a compact list of (species, count) entries in species order,
// all cells' lists in one flat store. A cell of many species keeps a count
// for every species row up to its last one, 16 bits each: a species entering
// or leaving it moves nothing, and a count is found without a search. A
// bitmap of the cells that hold anyone answers whether a cell is empty
// without loading it.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "base/large_block.h"

namespace varokin {

// Thrown when a change would make a count pass 2,147,483,647, the most a
// 32-bit count holds; the count is left as it was.
struct CountLimitReached {};

// A species a cell holds and its number of individuals there (never 0).
struct CellEntry {
  int32_t species = 0;
  int32_t count = 0;
};

// Told of every change of a count, after the grid has made it.
class CountListener {
 public:
  virtual ~CountListener() = default;
  virtual void CountChanged(int32_t x, int32_t y, int32_t s, int32_t before, int32_t after) = 0;
};

// When a cell keeps a count for every species row: once it holds at least
// `rowCountsFrom` species, at least one for every `rowsPerSpecies` rows up to
// its last species, and no count above 65,535; until it holds fewer than
// half of either, or a count grows beyond that. The counts of rows then take
// at most twice the room of the same cell's entries.
struct ListLayout {
  size_t rowCountsFrom = 64;
  size_t rowsPerSpecies = 8;
};

// Every cell keeps a list of entries, however many species it holds.
inline constexpr ListLayout kEntryListsOnly{~size_t{0} / 2, 1};

class CellGrid {
 public:
  // Sets up an empty grid of areal x areal cells for species rows
  // 1 .. speciesCapacity.
  void Allocate(int32_t speciesCapacity, int32_t areal, ListLayout layout = {});
  // Bytes that such a grid takes when it holds `individuals` individuals:
  // the cells and totals, and at most one entry per individual (no more
  // entries than species rows times cells), with room to grow.
  static double StorageBytes(int32_t speciesCapacity, int32_t areal, double individuals);
  // Tells the grid that about `individuals` individuals are to be placed in
  // it; when they fill its cells densely enough, the cells are backed by huge
  // pages from then on, which makes reaching a cell at random cheaper.
  void ExpectIndividuals(int64_t individuals);
  void Release();
  void Clear();

  int32_t Areal() const { return areal_; }
  int32_t SpeciesCapacity() const { return capacity_; }

  int32_t Count(int32_t s, int32_t x, int32_t y) const;
  void Set(int32_t s, int32_t x, int32_t y, int32_t count);
  // Throws CountLimitReached when the count would pass 2,147,483,647.
  void Add(int32_t s, int32_t x, int32_t y, int32_t delta);
  // Removes one individual of species s from cell (x, y) when it holds any;
  // true when one was removed.
  bool RemoveOne(int32_t s, int32_t x, int32_t y);
  // Individuals of species s over the whole grid.
  int64_t SpeciesTotal(int32_t s) const { return speciesTotals_[static_cast<size_t>(s)]; }
  // Individuals of all species over the whole grid, and in cell (x, y).
  int64_t GridTotal() const { return gridTotal_; }
  int64_t CellTotal(int32_t x, int32_t y) const { return cells_[Index(x, y)].Total(); }
  // Whether cell (x, y) holds anyone; reads only the bitmap of cells.
  bool Occupied(int32_t x, int32_t y) const {
    const size_t at = Index(x, y);
    return (occupied_[at / 64] >> (at % 64)) & 1u;
  }
  // The number of species cell (x, y) holds, and the highest species row
  // among them (0 for an empty cell).
  size_t SpeciesIn(int32_t x, int32_t y) const { return cells_[Index(x, y)].Size(); }
  int32_t LastSpecies(int32_t x, int32_t y) const;

  // visit(CellEntry) for each species cell (x, y) holds, in species order.
  template <class Visit>
  void ForEachEntry(int32_t x, int32_t y, Visit visit) const;
  // What cell (x, y) holds: its list of entries (empty for a cell kept by
  // rows) or its counts of rows (empty for a list of entries), and its
  // total; as ListedEntries, RowCounts and CellTotal give them.
  struct Held {
    std::span<const CellEntry> entries;
    std::span<const uint16_t> rows;
    int64_t total = 0;
  };
  Held HeldIn(int32_t x, int32_t y) const {
    const Cell& cell = cells_[Index(x, y)];
    if (cell.ByRows()) return Held{{}, RowsOf(cell), cell.Total()};
    return Held{EntriesOf(cell), {}, cell.Total()};
  }
  // The entries of cell (x, y), in species order, when it keeps a list of
  // entries (empty for a cell kept by rows). Valid until the next change of
  // any count.
  std::span<const CellEntry> ListedEntries(int32_t x, int32_t y) const {
    const Cell& cell = cells_[Index(x, y)];
    return cell.ByRows() ? std::span<const CellEntry>() : EntriesOf(cell);
  }
  // The count of every species row 1 .. size() of cell (x, y), at index
  // row - 1, when it keeps them by rows (empty otherwise; rows beyond hold
  // none). Valid until the next change of any count.
  std::span<const uint16_t> RowCounts(int32_t x, int32_t y) const {
    const Cell& cell = cells_[Index(x, y)];
    return cell.ByRows() ? RowsOf(cell) : std::span<const uint16_t>();
  }

  // The room the cells' lists take, in bytes: the entries and the counts of
  // rows in the cells' slots, and the store around them (free slots, and
  // room to grow).
  struct ListRoom {
    size_t entries = 0;     // bytes of the entries held in lists of entries
    size_t rowCounts = 0;   // bytes of the counts of the cells kept by rows
    size_t entryStore = 0;  // capacity of the store of entry lists, in bytes
    size_t rowStore = 0;    // capacity of the store of row counts, in bytes
  };
  ListRoom Room() const;
  // Entries the store of entry lists holds, in a cell's slot or free.
  size_t StoredEntries() const { return store_.size(); }

  // Tells the grid that species s stands at `position` in the list of cell
  // (x, y), as far as the caller knows; the next look-up of s there starts
  // by checking it.
  void Expect(int32_t x, int32_t y, int32_t s, size_t position) const { found_ = Found{Index(x, y), s, position}; }

  CountListener* Listener() const { return listener_; }
  // The listener told of every change from now on (null: none); returns the
  // one before. Allocate, Release and Clear tell it nothing.
  CountListener* SetListener(CountListener* listener) {
    CountListener* before = listener_;
    listener_ = listener;
    return before;
  }

 private:
  // A list in a slot of fewer entries than this keeps to the front of its
  // slot and shifts the entries after a change only: there is little to save
  // in lists so short.
  static constexpr size_t kFloatingSlot = 128;
  // Counts by rows are kept for whole blocks of this many rows.
  static constexpr size_t kRowBlock = 64;
  static constexpr int32_t kMostRowCount = 65535;
  // 16 bytes, all zero for an empty cell. A cell of one species (not kept by
  // rows) keeps its entry in `head`, whose count is then the cell's total.
  // Any other cell keeps in `head` where its list or its counts of rows
  // begin in their store and the low half of its total, and the rest of its
  // total in `high`: all 32 bits of it for a list of entries; the low 10
  // bits for a cell kept by rows (whose total stays below 2^42), whose
  // blocks of rows take the bits above them. A larger slot of entries, of
  // 2^k entries, begins at a multiple of 2^k, so that the list's beginning
  // tells where its slot begins; the list may stand anywhere within such a
  // slot.
  struct Cell {
    CellEntry head;
    // The species in the low bits; above them, for a list of two or more
    // entries, the power of two of the size of its slot; the top bit for a
    // cell kept by rows.
    uint32_t shape;
    uint32_t high;

    static constexpr uint32_t kSizeBits = 26;
    static constexpr uint32_t kOneSpecies = 1;  // the shape of a cell of one species, not kept by rows
    static constexpr uint32_t kByRows = uint32_t{1} << 31;
    static constexpr uint32_t kTotalHighBits = 10;
    size_t Size() const { return shape & ((uint32_t{1} << kSizeBits) - 1); }
    bool ByRows() const { return (shape & kByRows) != 0; }
    // The entry list's own: its slot.
    size_t Slot() const { return size_t{1} << ((shape >> kSizeBits) & 31u); }
    void SetShape(size_t size, size_t slot) {
      shape = static_cast<uint32_t>(size) | (static_cast<uint32_t>(std::countr_zero(slot)) << kSizeBits);
    }
    // A cell kept by rows: its blocks of rows, and its rows.
    size_t Blocks() const { return high >> kTotalHighBits; }
    size_t Rows() const { return Blocks() * kRowBlock; }
    void SetRows(size_t size, size_t blocks) {
      shape = static_cast<uint32_t>(size) | kByRows;
      high = (high & ((uint32_t{1} << kTotalHighBits) - 1)) | static_cast<uint32_t>(blocks << kTotalHighBits);
    }
    void SetSize(size_t size) { shape = (shape & ~((uint32_t{1} << kSizeBits) - 1)) | static_cast<uint32_t>(size); }

    bool Single() const { return Size() <= 1 && !ByRows(); }
    uint32_t HighMask() const { return ByRows() ? (uint32_t{1} << kTotalHighBits) - 1 : ~uint32_t{0}; }
    int64_t Total() const {
      if (Single()) return head.count;
      return static_cast<int64_t>((static_cast<uint64_t>(high & HighMask()) << 32) | static_cast<uint32_t>(head.count));
    }
    void SetTotal(int64_t total) {  // any cell but a single one
      const auto bits = static_cast<uint64_t>(total);
      head.count = static_cast<int32_t>(static_cast<uint32_t>(bits));
      high = (high & ~HighMask()) | (static_cast<uint32_t>(bits >> 32) & HighMask());
    }
    uint32_t Begin() const { return static_cast<uint32_t>(head.species); }
    void SetBegin(uint32_t begin) { head.species = static_cast<int32_t>(begin); }
    uint32_t SlotBegin() const {
      return Slot() < kFloatingSlot ? Begin() : Begin() & ~static_cast<uint32_t>(Slot() - 1);
    }
  };
  // Cells come zeroed from the system, page by page as they are first used.
  // (`bytes` has no initialiser of its own, which would keep the deleter from
  // being default-constructible within CellGrid; unique_ptr value-initialises
  // it to 0.)
  struct FreeCells {
    size_t bytes;
    void operator()(Cell* cells) const { FreeLargeBlock(cells, bytes); }
  };
  size_t Index(int32_t x, int32_t y) const {
    return static_cast<size_t>(x - 1) * static_cast<size_t>(areal_) + static_cast<size_t>(y - 1);
  }
  std::span<const CellEntry> EntriesOf(const Cell& cell) const {
    if (cell.Single()) return {&cell.head, cell.Size()};
    return {store_.data() + cell.Begin(), cell.Size()};
  }
  std::span<CellEntry> EntriesOf(Cell& cell) {
    const std::span<const CellEntry> entries = std::as_const(*this).EntriesOf(cell);
    return {const_cast<CellEntry*>(entries.data()), entries.size()};
  }
  std::span<const uint16_t> RowsOf(const Cell& cell) const { return {rowStore_.data() + cell.Begin(), cell.Rows()}; }
  std::span<uint16_t> RowsOf(Cell& cell) { return {rowStore_.data() + cell.Begin(), cell.Rows()}; }
  // Sets the count of species s in cell (x, y) to newCount(count before),
  // keeping the entries and the totals of the cell, the species and the grid.
  template <class NewCount>
  void Change(int32_t s, int32_t x, int32_t y, NewCount newCount);
  // The change of a cell kept by rows; false when the cell must keep a list
  // of entries for it (the count is then not changed yet).
  bool ChangeRow(Cell& cell, int32_t s, int32_t count, int32_t before);
  // A list shifts the shorter of its parts before and after `at` by one
  // entry, into the room its slot has on that side when there is any; a
  // list that fills its room takes counts of rows instead when it may.
  void Insert(Cell& cell, size_t at, CellEntry entry);
  void Erase(Cell& cell, size_t at);
  // Where a list of `size` entries begins in the slot of `slot` entries at
  // `slotBegin` that it moves to: in the middle, with room on both sides.
  static uint32_t Middle(uint32_t slotBegin, size_t slot, size_t size) {
    return slot < kFloatingSlot ? slotBegin : slotBegin + static_cast<uint32_t>((slot - size) / 2);
  }
  // A slot of `slot` entries (a power of two): one given up earlier, or a
  // new one at the end of the store (a larger one at the next multiple of
  // its size). A list takes a slot twice as large when
  // it fills its slot, and one half as large when it fills only a quarter.
  uint32_t NewSlot(size_t slot);
  // Gives up the slot of `slot` entries at `begin` for the next cell that
  // needs one of that size.
  void FreeSlot(uint32_t begin, size_t slot);
  // Moves every slot to the front of a new store once free slots take more
  // than half of it (never while the store is small).
  void CompactIfWasteful() {
    if (store_.size() >= kSmallStore && 2 * abandoned_ > store_.size()) Compact();
  }
  static constexpr size_t kSmallStore = 4096;
  void Compact();
  void ForgetFreeSlots();

  // The counts of rows: whether a cell of `size` species up to row `last`
  // (with counts no larger than rows hold) may keep them, and whether one
  // that keeps them must give them up.
  size_t BlocksFor(int32_t last) const { return (static_cast<size_t>(last) + kRowBlock - 1) / kRowBlock; }
  bool MayKeepRows(size_t size, size_t blocks) const {
    return size >= layout_.rowCountsFrom && size * layout_.rowsPerSpecies >= blocks * kRowBlock;
  }
  bool MustLeaveRows(size_t size, size_t blocks) const {
    return 2 * size < layout_.rowCountsFrom || 2 * size * layout_.rowsPerSpecies < blocks * kRowBlock;
  }
  // A list that fills its room and gains species s: the counts of rows when
  // it may keep them (true), with the species' new count set.
  bool ToRows(Cell& cell, CellEntry entry);
  // A cell kept by rows goes back to a list of entries.
  void ToEntries(Cell& cell);
  // A cell kept by rows moves to a slot of `blocks` blocks of rows.
  void MoveRows(Cell& cell, size_t blocks);
  // The slots of row counts: a free one of `blocks` blocks or a new one at
  // the end of their store; one given up; the store compacted when free
  // slots take more than a quarter of it.
  uint32_t NewRowSlot(size_t blocks);
  void FreeRowSlot(uint32_t begin, size_t blocks);
  void CompactRowsIfWasteful();

  // The place of a species in a cell's list, from the last search or change:
  // the engine looks up the same species several times in a row.
  size_t Place(size_t cell, std::span<const CellEntry> entries, int32_t s) const;
  struct Found {
    size_t cell = ~size_t{0};
    int32_t species = 0;
    size_t place = 0;
  };
  mutable Found found_;

  int32_t capacity_ = 0;
  int32_t areal_ = 0;
  ListLayout layout_;
  std::unique_ptr<Cell[], FreeCells> cells_;
  size_t cellCount_ = 0;
  std::vector<uint64_t> occupied_;  // bit per cell, in the order of cells_
  std::vector<CellEntry> store_;    // the slots of the lists of two or more entries
  size_t abandoned_ = 0;            // entries of the store in no cell's slot
  // The free slots of each size, by the size's power of two.
  std::array<std::vector<uint32_t>, 32> freeSlots_;
  std::vector<uint16_t> rowStore_;                   // the slots of the cells kept by rows
  size_t rowsAbandoned_ = 0;                         // counts of the row store in no cell's slot
  std::vector<std::vector<uint32_t>> freeRowSlots_;  // by blocks of rows
  std::vector<int64_t> speciesTotals_;
  int64_t gridTotal_ = 0;
  CountListener* listener_ = nullptr;
};

template <class Visit>
void CellGrid::ForEachEntry(int32_t x, int32_t y, Visit visit) const {
  const Cell& cell = cells_[Index(x, y)];
  if (!cell.ByRows()) {
    for (const CellEntry& entry : EntriesOf(cell)) visit(entry);
    return;
  }
  const std::span<const uint16_t> rows = RowsOf(cell);
  for (size_t row = 0; row < rows.size(); ++row) {
    if (rows[row] != 0) visit(CellEntry{static_cast<int32_t>(row) + 1, rows[row]});
  }
}

}  // namespace varokin
