// A text from a file shown in a one-line message: control characters and
// bytes that are not UTF-8 escaped, a long text cut (never inside a UTF-8
// character) with "…".
#include "io/shown_text.h"

#include <gtest/gtest.h>

namespace varokin {
namespace {

TEST(ShownText, OneLineOfBoundedLength) {
  struct Case {
    std::string text, shown;
    size_t longest;
  };
  for (const Case& c : {
           Case{"Cellsb.txt", "Cellsb.txt", 60},
           Case{"a b é+(", "a b é+(", 60},
           Case{"two\nlines\r\tand\\", "two\\nlines\\r\\tand\\\\", 60},
           Case{std::string("nul\0bell\x07"
                            "del\x7f",
                            13),
                "nul\\x00bell\\x07del\\x7F", 60},
           Case{"abcdef", "abc…", 3},
           Case{"abé", "ab…", 3},  // é is two bytes: not cut inside it
           Case{"abc", "abc", 3},
           Case{"caf\xE9 \xC3\xA9t\xC3\xA9", "caf\\xE9 \xC3\xA9t\xC3\xA9", 60},  // Latin-1 é escaped, UTF-8 é kept
           Case{"\xED\xA0\x80", "\\xED\\xA0\\x80", 60},                          // a surrogate is no UTF-8
           Case{"\xC0\xAF", "\\xC0\\xAF", 60},                                   // nor an overlong form
           Case{"\xF0\x9F\x8C\xBF!", "\xF0\x9F\x8C\xBF!", 60},
       }) {
    EXPECT_EQ(ShownText(c.text, c.longest), c.shown) << c.text;
  }
  EXPECT_EQ(ShownText(std::string(10000000, 'x')).size(), 60u + std::string("…").size());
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
