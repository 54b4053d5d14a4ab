// The readers of console answers: what each kind of answer reads, when the
// prompt is printed again, and the end of console input.
#include "console/console_answers.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

namespace varokin {
namespace {

// Runs one reader on scripted input; returns its result as text and the
// number of times the prompt was printed.
struct Outcome {
  // The answer as text, so that one table type serves words, integers and reals.
  std::string value;
  int prompts = 0;
};

// The input must hold an answer the reader accepts; otherwise ConsoleClosed leaves this function
// and fails the test. Prompts are counted in the output afterwards, by the leading blank and
// newline that surround a free-format prompt.
Outcome Read(const std::string& input, const std::function<std::string(Console&, const Prompt&)>& reader) {
  std::istringstream in(input);
  std::ostringstream out;
  Console console(in, out);
  Outcome outcome;
  outcome.value = reader(console, Prompt{"Question?"});
  const std::string text = out.str();
  for (size_t at = text.find(" Question?\n"); at != std::string::npos; at = text.find(" Question?\n", at + 1)) {
    ++outcome.prompts;
  }
  return outcome;
}

// Nine significant digits tell any two different float values apart, so equal texts mean equal
// values and the tests can compare strings.
std::string Text(float value) {
  std::ostringstream out;
  out.precision(9);
  out << value;
  return out.str();
}

// One answer script: the text typed, the value expected and how often the prompt must appear,
// where 1 means that the first answer was accepted.
struct Case {
  const char* input;
  std::string value;
  int prompts;
};

// At most n characters are taken and then padded to a field of 7, so simpson with n = 6 gives
// simpso and one blank. An empty line is an accepted answer here and yields blanks, unlike in the
// free-format readers below.
TEST(ConsoleAnswers, CharsTakeTheFirstCharactersOfTheLine) {
  const auto chars = [](size_t n) {
    return [n](Console& console, const Prompt& prompt) { return AskChars(console, prompt, n, 7); };
  };
  EXPECT_EQ(Read("sample\n", chars(1)).value, "s      ");
  EXPECT_EQ(Read("g   \n", chars(3)).value, "g      ");
  EXPECT_EQ(Read("m2\n", chars(3)).value, "m2     ");
  EXPECT_EQ(Read("\n", chars(6)).value, "       ");
  EXPECT_EQ(Read("simpson\n", chars(6)).value, "simpso ");
}

// A blank, comma or slash ends the word, so main/x gives main. A comma before any word refuses the
// line and costs a second prompt, while the empty line after it is skipped without one.
TEST(ConsoleAnswers, WordReadsTheFirstFreeFormatWord) {
  const auto word = [](Console& console, const Prompt& prompt) { return AskWord(console, prompt, "kept", 4); };
  for (const Case& c : std::initializer_list<Case>{
           {"yes please\n", "yes ", 1},
           {"\n\n   no\n", "no  ", 1},   // empty lines are passed over without a prompt
           {"succession\n", "succ", 1},  // cut to the field's length
           {"/\n", "kept", 1},           // a slash keeps the value
           {"p,r\n", "p   ", 1},
           {",yes\nno\n", "no  ", 2},  // a leading comma is not accepted
           {"  , \n\nmain/x\n", "main", 2},
       }) {
    const Outcome outcome = Read(c.input, word);
    EXPECT_EQ(outcome.value, c.value) << c.input;
    EXPECT_EQ(outcome.prompts, c.prompts) << c.input;
  }
}

TEST(ConsoleAnswers, NumberRepeatsThePromptUntilItReadsANumber) {
  // 42 is the value held before the question; it comes back only when the answer is a slash.
  const auto integer = [](Console& console, const Prompt& prompt) {
    return std::to_string(AskInteger(console, prompt, 42));
  };
  // The first item of a line must be a number as a whole: 12abc is refused and not cut to 12,
  // while in -7 8 the rest of the line is ignored. 99999999999 is above 2147483647 and is asked
  // again instead of wrapping.
  for (const Case& c : std::initializer_list<Case>{
           {"12\n", "12", 1},
           {"  -7 8\n", "-7", 1},
           {"abc\n12\n", "12", 2},
           {"2.5\n3\n", "3", 2},  // integers for integer fields
           {"1e3\n4\n", "4", 2},
           {"99999999999\n5\n", "5", 2},  // beyond 32 bits
           {"\n\n6\n", "6", 1},
           {"/\n", "42", 1},
           {",5\n7\n", "7", 2},
           {"12abc\n9\n", "9", 2},
       }) {
    const Outcome outcome = Read(c.input, integer);
    EXPECT_EQ(outcome.value, c.value) << c.input;
    EXPECT_EQ(outcome.prompts, c.prompts) << c.input;
  }

  // Reals accept what integers refuse, such as a point or an exponent, also one written with D:
  // 1.5D2 is 150. Too large a value is asked again, but one too small becomes 0 and is accepted. A
  // lone point or sign is no number, which gives the four prompts of the x case.
  const auto real = [](Console& console, const Prompt& prompt) { return Text(AskReal(console, prompt, 0.25f)); };
  for (const Case& c : std::initializer_list<Case>{
           {"0.5\n", Text(0.5f), 1},
           {"5\n", Text(5.0f), 1},  // no implied decimals in free format
           {"-1,2\n", Text(-1.0f), 1},
           {"1.5D2\n", Text(150.0f), 1},
           {"1e39\n2\n", Text(2.0f), 2},  // beyond single precision
           {"1e-50\n", Text(0.0f), 1},
           {"x\n.\n-\n3\n", Text(3.0f), 4},
           {"/\n", Text(0.25f), 1},
       }) {
    const Outcome outcome = Read(c.input, real);
    EXPECT_EQ(outcome.value, c.value) << c.input;
    EXPECT_EQ(outcome.prompts, c.prompts) << c.input;
  }
}

// Both limits belong to the range: 1.5 and -2 are refused, and 1, the upper limit itself, is taken
// at the third prompt.
TEST(ConsoleAnswers, NumberInARangeRepeatsUntilInside) {
  const auto ranged = [](Console& console, const Prompt& prompt) {
    return Text(AskRealIn(console, prompt, 0.0f, -1.0f, 1.0f));
  };
  const Outcome outcome = Read("1.5\n-2\n1\n", ranged);
  EXPECT_EQ(outcome.value, Text(1.0f));
  EXPECT_EQ(outcome.prompts, 3);

  // The value passed in, 0, lies outside 1 to 50, and a typed 0 is refused like any other number
  // out of range.
  const Outcome integer = Read("0\n51\n50\n", [](Console& console, const Prompt& prompt) {
    return std::to_string(AskIntegerIn(console, prompt, 0, 1, 50));
  });
  EXPECT_EQ(integer.value, "50");
  EXPECT_EQ(integer.prompts, 3);
}

// A Try reader hands back an empty optional on the first unreadable answer. If it asked again, the
// input abc would run out and throw ConsoleClosed. An empty line is still skipped.
TEST(ConsoleAnswers, TryFormsReportAnswersThatAreNotNumbers) {
  const auto tried = [](Console& console, const Prompt& prompt) {
    const auto value = TryReal(console, prompt, 0.0f);
    return value ? Text(*value) : std::string("none");
  };
  EXPECT_EQ(Read("abc\n", tried).value, "none");
  EXPECT_EQ(Read(",\n", tried).value, "none");
  EXPECT_EQ(Read("\n0.2\n", tried).value, Text(0.2f));
}

// A fixed field of six characters: without a point its last five digits are decimals, so 5 is 5 /
// 100000 = 0.00005. A point switches this off, and 0.0145678 is cut to 0.0145 before it is read.
// No earlier value is passed in, so a slash has nothing to keep and is asked again, whereas an
// empty line reads as 0.
TEST(ConsoleAnswers, ImpliedRealReadsSixCharactersWithFiveDecimals) {
  const auto implied = [](Console& console, const Prompt& prompt) {
    return Text(AskImpliedReal(console, prompt, 6, 5));
  };
  for (const Case& c : std::initializer_list<Case>{
           {"0.5\n", Text(0.5f), 1},
           {"5\n", Text(0.00005f), 1},  // the last five digits are decimals
           {"1\n", Text(0.00001f), 1},
           {"0\n", Text(0.0f), 1},
           {"\n", Text(0.0f), 1},              // a blank field reads 0
           {"0.0145678\n", Text(0.0145f), 1},  // only six characters count
           {"1.E-7\n", Text(1e-7f), 1},
           {"abc\n0.1\n", Text(0.1f), 2},
           {"/\n0.2\n", Text(0.2f), 2},
       }) {
    const Outcome outcome = Read(c.input, implied);
    EXPECT_EQ(outcome.value, c.value) << c.input;
    EXPECT_EQ(outcome.prompts, c.prompts) << c.input;
  }
}

// A reader that repeats its prompt must not loop for ever once the input is used up. AskChars
// accepts even an empty line, so only wholly empty input can bring it to this point.
TEST(ConsoleAnswers, EndOfInputThrowsConsoleClosed) {
  // Each reader with input it never accepts: the read ends with the input.
  const std::vector<std::pair<const char*, std::function<void(Console&)>>> readers = {
      {"", [](Console& c) { AskChars(c, {"Q"}, 3, 7); }},
      {"\n\n,\n", [](Console& c) { AskWord(c, {"Q"}, "", 4); }},
      {"abc\n\n,\n2.5\n", [](Console& c) { AskInteger(c, {"Q"}, 0); }},
      {"0\n3\nx\n", [](Console& c) { AskRealIn(c, {"Q"}, 0.0f, 1.0f, 2.0f); }},
      {"abc\n,\n", [](Console& c) { AskImpliedReal(c, {"Q"}, 6, 5); }},
  };
  for (const auto& [input, reader] : readers) {
    std::istringstream in(input);
    std::ostringstream out;
    Console console(in, out);
    EXPECT_THROW(reader(console), ConsoleClosed) << input;
  }
}

// Plain prompts get a blank before each line, even before an empty one, which prints as a blank
// and a newline. Formatted prompts are printed as given. The trailing x and y only let both
// questions finish.
TEST(ConsoleAnswers, FormattedPromptsHaveNoLeadingBlank) {
  std::istringstream in("x\ny\n");
  std::ostringstream out;
  Console console(in, out);
  AskChars(console, Prompt::Formatted({"What to do?", "Next"}), 1, 1);
  AskChars(console, Prompt{"Free", ""}, 1, 1);
  EXPECT_EQ(out.str(), "What to do?\nNext\n Free\n \n");
}

}  // namespace
}  // namespace varokin
