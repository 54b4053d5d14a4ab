// The assemblage lines of a distribution input file: species number, model
// type and the three parameters of the distribution that follows.
#include <optional>

#include "base/program_end.h"
#include "community/distribution_file.h"
#include "community/token_lines.h"
#include "io/field_read.h"

namespace varokin {

namespace {

constexpr int kParameterWidth = 9;
constexpr int kParameterDecimals = 4;

[[noreturn]] void FailAssemblageLine(RunState& state, const char* message) {
  state.console.FreeLine(message);
  state.console.FreeLine(state.LineBuffer);
  FinalEnd();
}

void DecodeParameter(RunState& state, const std::vector<std::string>& tokens, size_t token, float& field,
                     const char* message) {
  if (tokens.size() < token) return;  // a missing token keeps the field
  const std::optional<float> value = ReadRealField(tokens[token - 1], kParameterWidth, kParameterDecimals);
  if (!value) FailAssemblageLine(state, message);
  field = *value;
}

}  // namespace

void ReadNextAssemblageLine(RunState& state) {
  RunSettings& p = state.settings;
  const std::vector<std::string> tokens = ReadTokensOrEnd(state.console, state.inputs.distribution, state.LineBuffer);

  const std::optional<int32_t> species = ReadIntField(tokens[0], 9);
  if (!species) FailAssemblageLine(state, "Error while reading the species number from distribution file");
  p.FileSpecies = *species;
  if (tokens.size() >= 6) p.Model = ReadTextField(tokens[5], 4, 9);
  DecodeParameter(state, tokens, 7, p.ConstK, "Error while reading the parameter z from distribution file");
  DecodeParameter(state, tokens, 8, p.ConstX, "Error while reading the parameter X from distribution file");
  DecodeParameter(state, tokens, 9, p.TruncF, "Error while reading the truncation factor from distribution file");
}

}  // namespace varokin
