#include "report/memory_reserve.h"

#include <array>
#include <cstddef>
#include <utility>

namespace varokin {

namespace {

constexpr size_t kBlockBytes = size_t{4} << 20;

// The new-handler is a plain function: the reserve's blocks and whether one
// was given back are its only state.
struct Reserve {
  std::array<char*, 4> blocks{};
  bool ranShort = false;
};

Reserve& TheReserve() {
  static Reserve reserve;
  return reserve;
}

// Gives back a block and lets the allocation be tried again; with none left,
// the allocation fails.
void GiveBack() {
  Reserve& reserve = TheReserve();
  reserve.ranShort = true;
  for (char*& block : reserve.blocks) {
    if (block != nullptr) {
      delete[] std::exchange(block, nullptr);
      return;
    }
  }
  throw std::bad_alloc();
}

}  // namespace

MemoryReserve::MemoryReserve() {
  Reserve& reserve = TheReserve();
  reserve.ranShort = false;
  for (char*& block : reserve.blocks) block = new char[kBlockBytes];
  previous_ = std::set_new_handler(&GiveBack);
}

MemoryReserve::~MemoryReserve() {
  std::set_new_handler(previous_);
  for (char*& block : TheReserve().blocks) delete[] std::exchange(block, nullptr);
}

void StopIfMemoryRanShort() {
  if (TheReserve().ranShort) throw std::bad_alloc();
}

}  // namespace varokin
