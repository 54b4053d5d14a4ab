#include "base/large_block.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace varokin {

namespace {

#if defined(__linux__)
bool MappedOnItsOwn(size_t bytes) { return bytes >= kLargeBlockBytes; }

size_t RoundedUp(size_t bytes, size_t unit) { return (bytes + unit - 1) / unit * unit; }

size_t PageBytes() {
  static const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  return page;
}

// The mapped length of a block: whole pages. A tail short of a huge page
// keeps small pages, so the block takes no more memory than it asks for.
size_t MappedBytes(size_t bytes) { return RoundedUp(bytes, PageBytes()); }

void* MapAtHugePageBoundary(size_t bytes) {
  if (bytes > SIZE_MAX / 2) throw std::bad_alloc();
  const size_t length = MappedBytes(bytes);
  // Map a huge page more than needed, then give back what lies before the
  // first boundary and after the block.
  const size_t reach = length + kHugePageBytes;
  void* const mapped = mmap(nullptr, reach, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) throw std::bad_alloc();
  const auto start = reinterpret_cast<uintptr_t>(mapped);
  const size_t before = RoundedUp(start, kHugePageBytes) - start;
  const size_t after = reach - before - length;
  char* const aligned = static_cast<char*>(mapped) + before;
  if (before != 0) munmap(mapped, before);
  if (after != 0) munmap(aligned + length, after);
  return aligned;
}
#endif

}  // namespace

void* AllocateLargeBlock(size_t bytes, PageSize pages) {
#if defined(__linux__)
  if (MappedOnItsOwn(bytes)) {
    void* const block = MapAtHugePageBoundary(bytes);
    if (pages == PageSize::huge) AdviseHugePages(block, bytes);
    return block;
  }
#else
  (void)pages;
#endif
  void* const block = std::calloc(std::max<size_t>(bytes, 1), 1);
  if (block == nullptr) throw std::bad_alloc();
  return block;
}

void AdviseHugePages(void* block, size_t bytes) noexcept {
#if defined(__linux__)
  // Without huge pages (not in the kernel, or turned off) the block stays
  // plain memory, which works the same.
  if (block != nullptr && MappedOnItsOwn(bytes)) madvise(block, MappedBytes(bytes), MADV_HUGEPAGE);
#else
  (void)block;
  (void)bytes;
#endif
}

void FreeLargeBlock(void* block, size_t bytes) noexcept {
  if (block == nullptr) return;
#if defined(__linux__)
  if (MappedOnItsOwn(bytes)) {
    munmap(block, MappedBytes(bytes));
    return;
  }
#endif
  std::free(block);
}

}  // namespace varokin
