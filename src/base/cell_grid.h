// CellGrid: the number of individuals of each species row in each cell.
// Callers see only counts, changes and totals. Each cell keeps a compact
// list of the species it holds, in species order, so the grid takes memory
// for the individuals present rather than for every species in every cell.
// The lists of all cells share one flat store; a cell of a single species
// keeps its entry beside its total, and a bitmap of the cells that hold
// anyone answers whether a cell is empty without loading it.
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

// Told of every change of a count, after the grid has made it. `position`
// is where species s stood in the cell's list before the change, or, for a
// species new to the cell, where it enters.
class CountListener {
 public:
  virtual ~CountListener() = default;
  virtual void CountChanged(int32_t x, int32_t y, int32_t s, size_t position, int32_t before, int32_t after) = 0;
};

class CellGrid {
 public:
  // Sets up an empty grid of areal x areal cells for species rows
  // 1 .. speciesCapacity.
  void Allocate(int32_t speciesCapacity, int32_t areal);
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
  // The species cell (x, y) holds, in species order, with their counts. Valid
  // until the next change of any count.
  std::span<const CellEntry> Entries(int32_t x, int32_t y) const { return EntriesOf(cells_[Index(x, y)]); }

  // Entries the shared store of the lists holds, in a cell's slot or free:
  // the grid's memory beyond its cells.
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
  // 16 bytes, all zero for an empty cell. A cell of one species keeps its
  // entry in `head`, whose count is then the cell's total; a cell of two or
  // more keeps in `head` where its list in the store begins and the low half
  // of its total, the high half in `high`. A larger slot, of 2^k entries,
  // begins at a multiple of 2^k, so that the list's beginning tells where
  // its slot begins; the list may stand anywhere within such a slot.
  struct Cell {
    CellEntry head;
    // The entries in the low bits; above them, for two or more entries, the
    // power of two of the size of their slot.
    uint32_t shape;
    int32_t high;

    static constexpr uint32_t kSizeBits = 26;
    uint32_t Size() const { return shape & ((uint32_t{1} << kSizeBits) - 1); }
    size_t Slot() const { return size_t{1} << (shape >> kSizeBits); }
    void SetShape(size_t size, size_t slot) {
      shape = static_cast<uint32_t>(size) | (static_cast<uint32_t>(std::countr_zero(slot)) << kSizeBits);
    }

    int64_t Total() const {
      if (Size() <= 1) return head.count;
      return static_cast<int64_t>((static_cast<uint64_t>(static_cast<uint32_t>(high)) << 32) |
                                  static_cast<uint32_t>(head.count));
    }
    void SetTotal(int64_t total) {  // cells of two or more
      head.count = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(total)));
      high = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(total) >> 32));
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
    if (cell.Size() <= 1) return {&cell.head, cell.Size()};
    return {store_.data() + cell.Begin(), cell.Size()};
  }
  std::span<CellEntry> EntriesOf(Cell& cell) {
    const std::span<const CellEntry> entries = std::as_const(*this).EntriesOf(cell);
    return {const_cast<CellEntry*>(entries.data()), entries.size()};
  }
  // Sets the count of species s in cell (x, y) to newCount(count before),
  // keeping the entries and the totals of the cell, the species and the grid.
  template <class NewCount>
  void Change(int32_t s, int32_t x, int32_t y, NewCount newCount);
  // A list shifts the shorter of its parts before and after `at` by one
  // entry, into the room its slot has on that side when there is any.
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
  std::unique_ptr<Cell[], FreeCells> cells_;
  size_t cellCount_ = 0;
  std::vector<uint64_t> occupied_;  // bit per cell, in the order of cells_
  std::vector<CellEntry> store_;    // the slots of the cells of two or more species
  size_t abandoned_ = 0;            // entries of the store in no cell's slot
  // The free slots of each size, by the size's power of two.
  std::array<std::vector<uint32_t>, 32> freeSlots_;
  std::vector<int64_t> speciesTotals_;
  int64_t gridTotal_ = 0;
  CountListener* listener_ = nullptr;
};

}  // namespace varokin
