/*
 * Decodes the lines that precede the distributions in an input file and stores them in the run
 * parameters. The file's reading position is the shared state: ReadFirstAssemblageLine passes the
 * title, the caller reads a distribution, and MoveToNextDistribution then prepares the file for
 * the next set. Unreadable values are thrown as Failure.
 */
#include "community/assemblage_line.h"

#include <optional>

#include "community/token_lines.h"
#include "io/failure.h"
#include "io/field_read.h"

namespace varokin {

namespace {

constexpr int kParameterWidth = 9;
constexpr int kParameterDecimals = 4;

// An unreadable token: the message, then the line as read.
[[noreturn]] void FailAssemblageLine(const std::string& line, const char* message) {
  throw Failure({{message, true}, {line, true}});
}

// Tokens are counted from 1, so token 7 is tokens[6]. The field is assigned only after a
// successful read.
void DecodeParameter(const std::string& line, const std::vector<std::string>& tokens, size_t token, float& field,
                     const char* message) {
  if (tokens.size() < token) return;  // a missing token keeps the field
  const std::optional<float> value = ReadRealField(tokens[token - 1], kParameterWidth, kParameterDecimals);
  if (!value) FailAssemblageLine(line, message);
  field = *value;
}

}  // namespace

void ReadNextAssemblageLine(RunParameters& p, InputFile& file) {
  const BatchLine read = ReadTokensOrEnd(file);
  const std::vector<std::string>& tokens = read.tokens;
  const std::string& line = read.text;

  const std::optional<int32_t> species = ReadIntField(tokens[0], 9);
  if (!species) FailAssemblageLine(line, "Error while reading the species number from distribution file");
  p.FileSpecies = *species;
  // Parameters carry over between calls: a line of seven tokens sets the species number, Model and
  // ConstK, while ConstX and TruncF keep their earlier values.
  if (tokens.size() >= 6) p.Model = ReadTextField(tokens[5], 4, 9);
  DecodeParameter(line, tokens, 7, p.ConstK, "Error while reading the parameter z from distribution file");
  DecodeParameter(line, tokens, 8, p.ConstX, "Error while reading the parameter X from distribution file");
  DecodeParameter(line, tokens, 9, p.TruncF, "Error while reading the truncation factor from distribution file");
}

void ReadFirstAssemblageLine(RunParameters& parameters, InputFile& file) {
  std::string title;
  if (!file.ReadLine(title)) throw Failure{};  // the console program ends here without a message
  ReadNextAssemblageLine(parameters, file);
}

void MoveToNextDistribution(RunParameters& parameters, InputFile& file) {
  const std::string& ending = parameters.Ending;
  // A test of the first three letters, in these two spellings only; "ASS" leads to the rewind.
  if (ending.rfind("Ass", 0) == 0 || ending.rfind("ass", 0) == 0) {
    ReadNextAssemblageLine(parameters, file);
  } else {
    file.Rewind();
  }
}

}  // namespace varokin
