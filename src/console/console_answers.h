// Console questions and their answers: the prompt lines a question prints
// and the readers for the kinds of answer (the first n characters of a line,
// a free-format word or number, a real with implied decimals). A reader that
// cannot use an answer prints the prompt lines again and reads a new one;
// the end of console input ends the program (ConsoleClosed).
#pragma once

#include <cstdint>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "base/setting_keywords.h"
#include "io/console.h"

namespace varokin {

// The lines a question prints before each reading of its answer: free-format
// lines (one leading blank) unless made with Formatted.
class Prompt {
 public:
  Prompt(std::initializer_list<std::string> freeLines);
  // Lines written as they stand, without a leading blank.
  static Prompt Formatted(std::initializer_list<std::string> lines);
  void Print(Console& console) const;

 private:
  Prompt() = default;
  std::vector<std::string> lines_;  // as written
};

// Char n: the first n characters of the answer line, blank padded to the
// field length.
std::string AskChars(Console& console, const Prompt& prompt, size_t n, size_t fieldLength);

// Word: the first free-format word, cut or blank padded to the field length.
// Empty lines are passed over; a slash keeps the current value; an answer
// beginning with a comma is not accepted.
std::string AskWord(Console& console, const Prompt& prompt, const std::string& current, size_t fieldLength);

// A yes/no answer, asked until it is "yes" or "no": read as Char n, or as a
// Word in which a slash keeps the current answer (a current answer of
// YesNo::other is the text of a field never set, which a slash cannot make
// an answer).
YesNo AskYesNoChars(Console& console, const Prompt& prompt, size_t n, size_t fieldLength);
YesNo AskYesNoWord(Console& console, const Prompt& prompt, YesNo current, size_t fieldLength);

// Number: one free-format number (integers for integer fields), read like a
// word. The Try forms print the prompt once and return nothing when the
// answer is not a number; the Ask forms repeat the prompt until it is one.
std::optional<int32_t> TryInteger(Console& console, const Prompt& prompt, int32_t current);
std::optional<float> TryReal(Console& console, const Prompt& prompt, float current);
int32_t AskInteger(Console& console, const Prompt& prompt, int32_t current);
float AskReal(Console& console, const Prompt& prompt, float current);

// A Number repeated until it lies in lowest .. highest (both included); the
// limits of the types stand for "no bound".
constexpr int32_t kLargestInteger = std::numeric_limits<int32_t>::max();
constexpr float kLargestReal = std::numeric_limits<float>::max();
constexpr float kSmallestReal = std::numeric_limits<float>::lowest();
int32_t AskIntegerIn(Console& console, const Prompt& prompt, int32_t current, int32_t lowest, int32_t highest);
float AskRealIn(Console& console, const Prompt& prompt, float current, float lowest, float highest);

// Real w.d: the first w characters of the line as a real; without a decimal
// point the last d digits are decimals. Repeated until readable.
float AskImpliedReal(Console& console, const Prompt& prompt, int w, int d);

}  // namespace varokin
