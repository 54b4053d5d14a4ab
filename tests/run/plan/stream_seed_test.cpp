// The seed of each set's random stream in a scripted run.
#include "run/plan/stream_seed.h"

#include <gtest/gtest.h>

#include <set>

namespace varokin {
namespace {

// Checks that a stream's seed depends in a fixed way on the run's seed, the set number and the
// replicate. Pinned results catch a change in the mixing, which would give old seeds new streams.
// The call without a replicate must equal replicate 1.
TEST(SplitMix64, FirstOutputFromStateZero) { EXPECT_EQ(SplitMix64(0), 0xE220A8397B1DCDAFULL); }

TEST(SetStreamSeed, PinnedValues) {
  struct Case {
    uint32_t seed, set, replicate;
    int32_t stream;
  };
  for (const Case& c :
       {Case{0, 1, 1, -912945530}, Case{1, 1, 1, -1477391601}, Case{1, 2, 1, -110524019}, Case{7, 3, 1, 50663712},
        Case{4294967295u, 1, 1, -213422584}, Case{1, 1, 2, 797806770}, Case{12345, 40, 3, -717329256}}) {
    EXPECT_EQ(SetStreamSeed(c.seed, c.set, c.replicate), c.stream) << c.seed << " " << c.set << " " << c.replicate;
  }
}

TEST(SetStreamSeed, ReplicateOneIsTheSetsStream) { EXPECT_EQ(SetStreamSeed(42, 5), SetStreamSeed(42, 5, 1)); }

TEST(SetStreamSeed, NeighbouringSetsAndSeedsGetDistinctStreams) {
  std::set<int32_t> streams;
  for (uint32_t seed = 0; seed < 20; ++seed) {
    for (uint32_t set = 1; set <= 50; ++set) streams.insert(SetStreamSeed(seed, set));
  }
  // The 20 seeds times 50 sets make 1000 insertions, and std::set drops duplicates, so one
  // collision would leave 999.
  EXPECT_EQ(streams.size(), 1000u);
}

}  // namespace
}  // namespace varokin
