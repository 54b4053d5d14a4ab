// Blocks for the big arrays: zeroed, aligned, usable to the last byte, given
// back cleanly (the sanitizer build checks the pairing of heap and mapped
// blocks), and, for large ones, lazily provided and advised as huge pages.
#include "base/large_block.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "base/cell_grid.h"

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace varokin {
namespace {

bool AllZero(const unsigned char* bytes, size_t size) {
  return std::all_of(bytes, bytes + size, [](unsigned char b) { return b == 0; });
}

uintptr_t Address(const void* p) { return reinterpret_cast<uintptr_t>(p); }

TEST(LargeBlock, ComesZeroedAlignedAndWholeOnEitherSideOfTheThreshold) {
  const size_t sizes[] = {
      0, 1, 100, kLargeBlockBytes - 1, kLargeBlockBytes, kLargeBlockBytes + 1, 5 * kHugePageBytes + 4097};
  for (const size_t size : sizes) {
    SCOPED_TRACE(size);
    // Twice: the second block may reuse the memory of the first, written all
    // over before it was given back.
    for (int round = 0; round < 2; ++round) {
      auto* const block = static_cast<unsigned char*>(AllocateLargeBlock(size));
      ASSERT_NE(block, nullptr);
      EXPECT_EQ(Address(block) % alignof(std::max_align_t), 0u);
#if defined(__linux__)
      if (size >= kLargeBlockBytes) {
        EXPECT_EQ(Address(block) % kHugePageBytes, 0u);
      }
#endif
      EXPECT_TRUE(AllZero(block, size));
      std::memset(block, 0xA5, size);
      FreeLargeBlock(block, size);
    }
  }
  FreeLargeBlock(nullptr, kLargeBlockBytes);
}

TEST(LargeBlock, VectorKeepsItsElementsWhileGrowingPastTheThreshold) {
  std::vector<int64_t, LargeBlockAllocator<int64_t>> values;
  const size_t count = 3 * kLargeBlockBytes / sizeof(int64_t) + 17;
  for (size_t k = 0; k < count; ++k) {
    values.push_back(static_cast<int64_t>(k * 7919));
    // A block below the threshold, then at and past it.
    if (k == 10 || k + 1 == count) {
      for (size_t j = 0; j <= k; ++j) ASSERT_EQ(values[j], static_cast<int64_t>(j * 7919)) << k;
    }
  }
#if defined(__linux__)
  EXPECT_EQ(Address(values.data()) % kHugePageBytes, 0u);
#endif
  values.resize(count + 1000);
  EXPECT_EQ(values.back(), 0);
  EXPECT_EQ(values[count - 1], static_cast<int64_t>((count - 1) * 7919));
  values.clear();
  values.shrink_to_fit();
  EXPECT_EQ(values.capacity(), 0u);
}

#if defined(__linux__)
// The flags of the mapping that holds `p`, from /proc/self/smaps.
std::string MappingFlags(const void* p) {
  std::ifstream smaps("/proc/self/smaps");
  std::string line;
  bool inside = false;
  while (std::getline(smaps, line)) {
    unsigned long from = 0;
    unsigned long to = 0;
    int end = 0;
    // A mapping starts with its range of addresses; its fields follow.
    if (std::sscanf(line.c_str(), "%lx-%lx%n", &from, &to, &end) == 2 && line[static_cast<size_t>(end)] == ' ') {
      inside = from <= Address(p) && Address(p) < to;
    } else if (inside && line.rfind("VmFlags:", 0) == 0) {
      return line;
    }
  }
  return "";
}

TEST(LargeBlock, LargeBlockIsAdvisedAsHugePagesAndProvidedOnlyWhereTouched) {
  const size_t size = 32 * kHugePageBytes;
  auto* const block = static_cast<unsigned char*>(AllocateLargeBlock(size));
  // A kernel without huge pages has the block as plain memory.
  if (std::ifstream("/sys/kernel/mm/transparent_hugepage/enabled")) {
    EXPECT_NE(MappingFlags(block).find(" hg"), std::string::npos) << MappingFlags(block);
  }
  // Nothing is resident before the first touch; a touch brings in at most a
  // huge page around it.
  const auto page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  std::vector<unsigned char> resident(size / page);
  auto residentPages = [&] {
    EXPECT_EQ(mincore(block, size, resident.data()), 0);
    return std::count_if(resident.begin(), resident.end(), [](unsigned char r) { return (r & 1) != 0; });
  };
  EXPECT_EQ(residentPages(), 0);
  block[size / 2] = 1;
  EXPECT_LE(static_cast<size_t>(residentPages()), kHugePageBytes / page);
  FreeLargeBlock(block, size);
}

bool HugePagesInKernel() { return static_cast<bool>(std::ifstream("/sys/kernel/mm/transparent_hugepage/enabled")); }

TEST(LargeBlock, BlockOfSmallPagesTakesHugePagesOnlyWhenAdvised) {
  if (!HugePagesInKernel()) GTEST_SKIP() << "no huge pages in this kernel";
  const size_t size = 4 * kHugePageBytes;
  void* const block = AllocateLargeBlock(size, PageSize::smallUntilAdvised);
  EXPECT_EQ(Address(block) % kHugePageBytes, 0u);
  EXPECT_EQ(MappingFlags(block).find(" hg"), std::string::npos) << MappingFlags(block);
  AdviseHugePages(block, size);
  EXPECT_NE(MappingFlags(block).find(" hg"), std::string::npos) << MappingFlags(block);
  FreeLargeBlock(block, size);
  AdviseHugePages(nullptr, size);
}

// The grid's cells take huge pages only for a community that fills them
// densely: a few individuals on a big grid would otherwise bring in a huge
// page for each one. A cell of one species keeps its entry within the cell,
// so its entries show where the cells lie.
TEST(LargeBlock, GridCellsTakeHugePagesOnlyForADenseCommunity) {
  if (!HugePagesInKernel()) GTEST_SKIP() << "no huge pages in this kernel";
  constexpr int32_t kAreal = 1024;  // 16 MiB of cells
  for (const int64_t individuals : {int64_t{100}, int64_t{kAreal} * kAreal / 10}) {
    SCOPED_TRACE(individuals);
    CellGrid grid;
    grid.Allocate(1, kAreal);
    grid.ExpectIndividuals(individuals);
    grid.Set(1, kAreal / 2, kAreal / 2, 1);
    const std::string flags = MappingFlags(grid.ListedEntries(kAreal / 2, kAreal / 2).data());
    EXPECT_EQ(flags.find(" hg") != std::string::npos, individuals > 100) << flags;
  }
}
#endif

}  // namespace
}  // namespace varokin
