/*
 * Asks the processor once, at start-up, whether it has popcnt; builds for other compilers or
 * architectures answer false.
 */
#include "dynamics/fast/bit_count.h"

namespace varokin::fast {

namespace {

bool HasCountInstruction() {
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
  __builtin_cpu_init();
  return __builtin_cpu_supports("popcnt");
#else
  return false;
#endif
}

}  // namespace

const bool kCountInstruction = HasCountInstruction();

}  // namespace varokin::fast
