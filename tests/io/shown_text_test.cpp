// Values as one-line messages show them: control characters and bytes that
// are not UTF-8 escaped, long values cut with "…".
#include "io/shown_text.h"

#include <gtest/gtest.h>

namespace varokin {
namespace {

TEST(ShownText, EscapedAndCut) {
  struct Case {
    std::string text;
    size_t characters;
    std::string shown;
  };
  for (const Case& c : {
           Case{"plain", 60, "plain"},
           Case{"two\nlines\r\n", 60, "two\\nlines\\r\\n"},
           Case{std::string("a\0b\tc\x01\x7F", 7), 60, "a\\0b\\tc\\x01\\x7F"},
           Case{"caf\xE9 \xC3\xA9t\xC3\xA9", 60, "caf\\xE9 \xC3\xA9t\xC3\xA9"},  // Latin-1 é escaped, UTF-8 é kept
           Case{"\xED\xA0\x80", 60, "\\xED\\xA0\\x80"},                          // a surrogate is no UTF-8
           Case{"\xC0\xAF", 60, "\\xC0\\xAF"},                                   // nor an overlong form
           Case{"\xF0\x9F\x8C\xBF!", 60, "\xF0\x9F\x8C\xBF!"},
           Case{std::string(61, 'x'), 60, std::string(60, 'x') + "…"},
           Case{std::string(60, 'x'), 60, std::string(60, 'x')},
           Case{"\xE2\x80\x94\xE2\x80\x94\xE2\x80\x94", 2, "\xE2\x80\x94\xE2\x80\x94…"},  // characters, not bytes
           Case{std::string(10'000'000, '\n'), 60,
                [] {
                  std::string shown;
                  for (int k = 0; k < 60; ++k) shown += "\\n";
                  return shown + "…";
                }()},
       }) {
    EXPECT_EQ(ShownText(c.text, c.characters), c.shown) << c.text.substr(0, 80);
  }
}

TEST(ShownText, FirstByteThatIsNotUtf8) {
  EXPECT_EQ(FirstNonUtf8Byte("caf\xC3\xA9"), std::nullopt);
  EXPECT_EQ(FirstNonUtf8Byte("caf\xE9"), 3u);
  EXPECT_EQ(FirstNonUtf8Byte("ab\xC3"), 2u);            // cut short
  EXPECT_EQ(FirstNonUtf8Byte("\xF4\x90\x80\x80"), 0u);  // beyond U+10FFFF
  EXPECT_EQ(FirstNonUtf8Byte(""), std::nullopt);
}

}  // namespace
}  // namespace varokin
