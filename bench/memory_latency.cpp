// The time of one load from memory at a random place in a block of a given
// size: a chase through a block of 64-byte links in a random cycle, so that
// each load waits for the one before. It shows what an event pays for each
// cache line of a cell that is not in the cache any more, against which the
// dynamics' cost per event in cells of many species is read.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <numeric>
#include <random>
#include <vector>

namespace {

struct alignas(64) Link {
  size_t next = 0;
};

void RandomLoad(benchmark::State& state) {
  const size_t links = static_cast<size_t>(state.range(0)) * 1024 * 1024 / sizeof(Link);
  std::vector<size_t> order(links);
  std::iota(order.begin(), order.end(), size_t{0});
  std::shuffle(order.begin(), order.end(), std::mt19937_64(1));
  std::vector<Link> block(links);
  for (size_t i = 0; i < links; ++i) block[order[i]].next = order[(i + 1) % links];
  size_t at = 0;
  for (auto _ : state) {
    for (int step = 0; step < 1024; ++step) at = block[at].next;
    benchmark::DoNotOptimize(at);
  }
  state.SetItemsProcessed(state.iterations() * 1024);
  state.counters["ns_per_load"] = benchmark::Counter(static_cast<double>(state.iterations()) * 1024,
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace

// Block sizes in MiB: one that stays in the second-level cache, the grid's
// lists at 50 and 4,900 species on 32 x 32 (well below 1 and about 11), and
// beyond.
BENCHMARK(RandomLoad)->Arg(1)->Arg(4)->Arg(11)->Arg(32)->Arg(128)->Unit(benchmark::kMillisecond);
