// Which engine computes the draws of the dynamics: the fast one, or the
// literal reference engine that it is checked against. Both give the same
// result files for the same seed.
#pragma once

#include <initializer_list>
#include <optional>
#include <string_view>

namespace varokin {

enum class EngineKind { fast, reference };

// The engine's name, as the command line, the journal, part.json and the
// tables give it: "fast" or "reference".
constexpr std::string_view EngineName(EngineKind engine) { return engine == EngineKind::fast ? "fast" : "reference"; }

// The engine of that name; nothing for any other name.
inline std::optional<EngineKind> EngineNamed(std::string_view name) {
  for (const EngineKind engine : {EngineKind::fast, EngineKind::reference}) {
    if (EngineName(engine) == name) return engine;
  }
  return std::nullopt;
}

}  // namespace varokin
