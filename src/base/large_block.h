// Memory for the big arrays the dynamics reach at random, cell by cell or
// event by event. A block of at least kLargeBlockBytes is mapped from the
// system on its own, starting at a huge-page boundary, and the system is
// asked to back it with huge pages, so that a random access costs fewer
// address translations; smaller blocks come from the heap as usual. Either
// way the memory is zero when handed out, and the system provides a mapped
// block's pages only as they are first touched, so a block the run uses
// sparsely costs little. Where huge pages cannot be had the block is plain
// memory.
#pragma once

#include <cstddef>
#include <limits>
#include <new>

namespace varokin {

// The size of a huge page, and the least block mapped on its own.
inline constexpr size_t kHugePageBytes = size_t{2} << 20;
inline constexpr size_t kLargeBlockBytes = kHugePageBytes;

// Whether a block of kLargeBlockBytes or more is backed by huge pages from
// its first touch on, or by small pages until AdviseHugePages: a block whose
// use may be sparse takes huge pages only once it is known to be used
// densely, since a huge page is provided whole wherever a byte of it is
// touched.
enum class PageSize { huge, smallUntilAdvised };

// `bytes` of zeroed memory (at least one byte's worth is handed out for 0),
// aligned for any type; throws std::bad_alloc when there is no memory.
void* AllocateLargeBlock(size_t bytes, PageSize pages = PageSize::huge);
// Asks for huge pages for the rest of a block of AllocateLargeBlock with the
// same `bytes`; pages touched already stay as they are. Does nothing for a
// block below kLargeBlockBytes.
void AdviseHugePages(void* block, size_t bytes) noexcept;
// Gives back a block of AllocateLargeBlock with the same `bytes`; null is
// ignored.
void FreeLargeBlock(void* block, size_t bytes) noexcept;

// A standard allocator over AllocateLargeBlock, for vectors that can grow
// big. Its memory comes zeroed; the containers initialise their elements all
// the same.
template <class T>
struct LargeBlockAllocator {
  using value_type = T;

  LargeBlockAllocator() = default;
  template <class U>
  LargeBlockAllocator(const LargeBlockAllocator<U>&) noexcept {}  // NOLINT: conversion as the standard asks

  T* allocate(size_t n) {
    if (n > std::numeric_limits<size_t>::max() / sizeof(T)) throw std::bad_array_new_length();
    return static_cast<T*>(AllocateLargeBlock(n * sizeof(T)));
  }
  void deallocate(T* p, size_t n) noexcept { FreeLargeBlock(p, n * sizeof(T)); }

  template <class U>
  bool operator==(const LargeBlockAllocator<U>&) const noexcept {
    return true;
  }
};

}  // namespace varokin
