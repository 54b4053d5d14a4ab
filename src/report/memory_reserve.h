// Memory set aside while a report is made, so that running out of memory
// ends the report with one line instead of aborting the program: the JSON
// library allocates while it frees its values, and an allocation that fails
// there (in a destructor) cannot be thrown. An allocation that fails gives
// back a block of the reserve and is tried again; the report checks at its
// safe points whether it ran short and then stops with std::bad_alloc.
#pragma once

#include <new>

namespace varokin {

class MemoryReserve {
 public:
  // Throws std::bad_alloc, with nothing else to free yet, when even the
  // reserve does not fit. One reserve at a time.
  MemoryReserve();
  ~MemoryReserve();
  MemoryReserve(const MemoryReserve&) = delete;
  MemoryReserve& operator=(const MemoryReserve&) = delete;

 private:
  std::new_handler previous_ = nullptr;
};

// A safe point: throws std::bad_alloc once an allocation has used the
// reserve.
void StopIfMemoryRanShort();

}  // namespace varokin
