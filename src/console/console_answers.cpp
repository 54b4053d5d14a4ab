/*
 * Prints console questions and turns the typed lines into words, numbers and yes/no answers.
 * Free-format answers pass through FreeAnswer, whose result is sorted by kind in TryNumber and
 * AskWord; the number, range and yes/no readers build on these and loop until the answer is
 * usable. AskChars and AskImpliedReal instead take the line by character position, so a slash has
 * no special meaning there.
 */
#include "console/console_answers.h"

#include "io/field_read.h"
#include "io/text_field.h"

namespace varokin {

namespace {

// Prints the prompt and reads lines until one holds a free-format value (or
// a slash, or a leading comma).
FreeValue FreeAnswer(Console& console, const Prompt& prompt) {
  // Printed once, outside the loop: an empty line just waits for the next one. A rejected answer
  // shows the prompt again because the caller calls FreeAnswer anew.
  prompt.Print(console);
  for (;;) {
    const std::string line = console.ReadLine();
    size_t pos = 0;
    FreeValue value = NextFreeValue(line, pos);
    if (value.kind != FreeValue::NextLine) return value;
  }
}

template <typename Number, typename Parse>
std::optional<Number> TryNumber(Console& console, const Prompt& prompt, Number current, Parse parse) {
  const FreeValue value = FreeAnswer(console, prompt);
  switch (value.kind) {
    case FreeValue::Unchanged:
      return current;
    case FreeValue::Value:
      return parse(value.text);
    // FreeAnswer has already passed over NextLine, so what arrives here is Empty, a leading comma,
    // which counts as no number.
    case FreeValue::NextLine:
    case FreeValue::Empty:
      break;
  }
  return std::nullopt;
}

}  // namespace

Prompt::Prompt(std::initializer_list<std::string> freeLines) {
  for (const std::string& line : freeLines) lines_.push_back(" " + line);
}

Prompt Prompt::Formatted(std::initializer_list<std::string> lines) {
  // The private default constructor avoids the leading blank that the public one adds.
  Prompt prompt;
  prompt.lines_.assign(lines.begin(), lines.end());
  return prompt;
}

void Prompt::Print(Console& console) const {
  for (const std::string& line : lines_) console.Line(line);
}

std::string AskChars(Console& console, const Prompt& prompt, size_t n, size_t fieldLength) {
  prompt.Print(console);
  // The inner call cuts the line to n characters and the outer one widens it to the field. With n
  // = 6 and a field of 7, "shannon" becomes "shanno" and one blank.
  return Padded(Padded(console.ReadLine(), n), fieldLength);
}

std::string AskWord(Console& console, const Prompt& prompt, const std::string& current, size_t fieldLength) {
  for (;;) {
    const FreeValue value = FreeAnswer(console, prompt);
    if (value.kind == FreeValue::Unchanged) return current;
    if (value.kind == FreeValue::Value) return PadWord(value.text, static_cast<int>(fieldLength));
  }
}

YesNo AskYesNoChars(Console& console, const Prompt& prompt, size_t n, size_t fieldLength) {
  for (;;) {
    const YesNo answer = KeywordValue<YesNo>(AskChars(console, prompt, n, fieldLength));
    if (answer != YesNo::other) return answer;
  }
}

YesNo AskYesNoWord(Console& console, const Prompt& prompt, YesNo current, size_t fieldLength) {
  // text takes over every answer, so after a rejected word a slash stands for that word and the
  // question comes again.
  std::string text = KeywordText(current, fieldLength);
  for (;;) {
    text = AskWord(console, prompt, text, fieldLength);
    const YesNo answer = KeywordValue<YesNo>(text);
    if (answer != YesNo::other) return answer;
  }
}

std::optional<int32_t> TryInteger(Console& console, const Prompt& prompt, int32_t current) {
  return TryNumber(console, prompt, current, ParseFreeInt);
}

std::optional<float> TryReal(Console& console, const Prompt& prompt, float current) {
  return TryNumber(console, prompt, current, ParseFreeReal);
}

int32_t AskInteger(Console& console, const Prompt& prompt, int32_t current) {
  for (;;) {
    // Tests that a number is present, not its value, so an answer of 0 is returned.
    if (const auto value = TryInteger(console, prompt, current)) return *value;
  }
}

float AskReal(Console& console, const Prompt& prompt, float current) {
  for (;;) {
    if (const auto value = TryReal(console, prompt, current)) return *value;
  }
}

int32_t AskIntegerIn(Console& console, const Prompt& prompt, int32_t current, int32_t lowest, int32_t highest) {
  for (;;) {
    // current takes the answer even when it is out of range. With limits 2 to 100, a slash after
    // 200 means 200 again and is refused.
    current = AskInteger(console, prompt, current);
    if (current >= lowest && current <= highest) return current;
  }
}

float AskRealIn(Console& console, const Prompt& prompt, float current, float lowest, float highest) {
  for (;;) {
    current = AskReal(console, prompt, current);
    // NaN fails both comparisons and is asked again.
    if (current >= lowest && current <= highest) return current;
  }
}

float AskImpliedReal(Console& console, const Prompt& prompt, int w, int d) {
  for (;;) {
    prompt.Print(console);
    // With w = 6 and d = 5, "012345" reads as 0.12345, while "0.25" keeps its own decimal point.
    if (const auto value = ReadRealField(console.ReadLine(), w, d)) return *value;
  }
}

}  // namespace varokin
