// Which engine computes the draws of the dynamics: the fast one, or the
// literal reference engine that it is checked against. Both give the same
// result files for the same seed.
#pragma once

#include <optional>
#include <string_view>

namespace varokin {

enum class EngineKind { fast, reference };

// The engine named "fast" or "reference"; nothing for any other name.
inline std::optional<EngineKind> EngineNamed(std::string_view name) {
  if (name == "fast") return EngineKind::fast;
  if (name == "reference") return EngineKind::reference;
  return std::nullopt;
}

}  // namespace varokin
