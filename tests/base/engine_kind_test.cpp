// The engines' names: each reads back as its engine, nothing else names one.
#include "base/engine_kind.h"

#include <gtest/gtest.h>

namespace varokin {
namespace {

TEST(EngineKind, NamesReadBack) {
  EXPECT_EQ(EngineName(EngineKind::fast), "fast");
  EXPECT_EQ(EngineName(EngineKind::reference), "reference");
  for (const EngineKind engine : {EngineKind::fast, EngineKind::reference})
    EXPECT_EQ(EngineNamed(EngineName(engine)), engine);
  for (const char* other : {"", "Fast", "ref", "fast "}) EXPECT_EQ(EngineNamed(other), std::nullopt) << other;
}

}  // namespace
}  // namespace varokin
