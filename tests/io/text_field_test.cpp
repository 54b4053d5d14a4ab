// Keyword fields compared over their padded length, and the padding taken
// off a text: on the right only (tokens, names typed into a field, whose
// leading blanks belong to them) or at both ends.
#include "io/text_field.h"

#include <gtest/gtest.h>

namespace varokin {
namespace {

TEST(TextField, KeywordsMatchOverThePaddedLengthOnly) {
  EXPECT_TRUE(Is("seq    ", "seq"));
  EXPECT_FALSE(Is(" seq   ", "seq"));
  EXPECT_FALSE(Is("SEQ    ", "seq"));
  EXPECT_FALSE(Is("", ""));  // a field never set names no keyword
  EXPECT_EQ(Padded("simpson", 6), "simpso");
  EXPECT_EQ(Padded("no", 4), "no  ");
}

TEST(TextField, PaddingTakenOff) {
  const struct {
    std::string_view text;
    std::string_view right;
    std::string_view both;
  } cases[] = {
      {"", "", ""},
      {"   ", "", ""},
      {"sha    ", "sha", "sha"},
      {"   none", "   none", "none"},
      {" a b ", " a b", "a b"},
      {"\tx\t", "\tx\t", "\tx\t"},  // only blanks are padding
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TrimmedRight(c.text), c.right) << '\'' << c.text << '\'';
    EXPECT_EQ(Trimmed(c.text), c.both) << '\'' << c.text << '\'';
  }
  EXPECT_EQ(Trimmed(" \t Areal\t ", " \t"), "Areal");
}

}  // namespace
}  // namespace varokin
