// The time of a load from memory at a random place in a block of a given
// size, as the dynamics pay it for a cache line of a cell that is not in the
// cache any more. The block comes from the same allocation as the grid's big
// arrays (huge pages where the system has them).
//
// RandomLoad/N: each load's place is drawn afresh from the value the load
// before it read and a running random number, so every load waits for the
// one before and the places do not repeat in a fixed cycle (a walk around
// one cycle through the block would find the cache's replacement working
// against it on every round, and measure more than a random load costs).
// RandomLoads/N: eight such chains side by side, each load waiting only for
// the one before it in its own chain: what the memory gives when an event
// has several loads it can start at once.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <random>

#include "base/large_block.h"

namespace {

struct alignas(64) Line {
  uint64_t value = 0;
};

// A block of lines of `mebibytes` holding random values.
class Block {
 public:
  explicit Block(int64_t mebibytes)
      : lines_(static_cast<size_t>(mebibytes) * 1024 * 1024 / sizeof(Line)), bytes_(lines_ * sizeof(Line)) {
    data_ = static_cast<Line*>(varokin::AllocateLargeBlock(bytes_));
    std::mt19937_64 random(1);
    for (size_t k = 0; k < lines_; ++k) data_[k].value = random();
  }
  ~Block() { varokin::FreeLargeBlock(data_, bytes_); }
  Block(const Block&) = delete;
  Block& operator=(const Block&) = delete;
  const Line* Data() const { return data_; }
  uint64_t Lines() const { return lines_; }

 private:
  size_t lines_;
  size_t bytes_;
  Line* data_ = nullptr;
};

// The next place of a chain among `lines`: the value just read, mixed with a
// step of a 64-bit linear congruential sequence, so that the place depends
// on the load, scaled to the lines by a multiplication (no division).
inline uint64_t Next(uint64_t value, uint64_t& mix, uint64_t lines) {
  mix = mix * 6364136223846793005u + 1442695040888963407u;
  return static_cast<uint64_t>((static_cast<unsigned __int128>(value ^ mix) * lines) >> 64);
}

void Report(benchmark::State& state, int64_t loads) {
  state.SetItemsProcessed(loads);
  state.counters["ns_per_load"] =
      benchmark::Counter(static_cast<double>(loads), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void RandomLoad(benchmark::State& state) {
  const Block block(state.range(0));
  const Line* data = block.Data();
  const uint64_t lines = block.Lines();
  uint64_t at = 0;
  uint64_t mix = 1;
  for (auto _ : state) {
    for (int step = 0; step < 1024; ++step) at = Next(data[at].value, mix, lines);
    benchmark::DoNotOptimize(at);
  }
  Report(state, static_cast<int64_t>(state.iterations()) * 1024);
}

void RandomLoads(benchmark::State& state) {
  constexpr int kChains = 8;
  const Block block(state.range(0));
  const Line* data = block.Data();
  const uint64_t lines = block.Lines();
  uint64_t at[kChains];
  uint64_t mix[kChains];
  for (int c = 0; c < kChains; ++c) {
    at[c] = static_cast<uint64_t>(c) * 4099 % lines;
    mix[c] = static_cast<uint64_t>(c) + 1;
  }
  for (auto _ : state) {
    for (int step = 0; step < 128; ++step) {
      for (int c = 0; c < kChains; ++c) at[c] = Next(data[at[c]].value, mix[c], lines);
    }
    benchmark::DoNotOptimize(at);
  }
  Report(state, static_cast<int64_t>(state.iterations()) * 128 * kChains);
}

}  // namespace

// Block sizes in MiB: within the second-level cache, the grid's lists at 50
// and 4,900 species on 32 x 32 cells (well below 1 and about 11), and beyond
// the last-level cache.
BENCHMARK(RandomLoad)->Arg(1)->Arg(4)->Arg(11)->Arg(32)->Arg(128)->Unit(benchmark::kMillisecond);
BENCHMARK(RandomLoads)->Arg(1)->Arg(4)->Arg(11)->Arg(32)->Arg(128)->Unit(benchmark::kMillisecond);
