// Whether this build verifies invariants while it runs (debug builds, or the
// VAROKIN_VERIFY option), and how a broken one ends the process: loudly,
// with its description on standard error, never silently.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

namespace varokin {

#if !defined(NDEBUG) || defined(VAROKIN_VERIFY)
inline constexpr bool kVerifyInvariants = true;
#else
inline constexpr bool kVerifyInvariants = false;
#endif

// Writes "<what> invariant broken: <description>" to standard error and
// aborts.
[[noreturn]] inline void EndOnBrokenInvariant(const char* what, const std::string& description) {
  std::fprintf(stderr, "%s invariant broken: %s\n", what, description.c_str());
  std::abort();
}

}  // namespace varokin
