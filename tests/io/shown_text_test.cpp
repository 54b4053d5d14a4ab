// A text from a file shown in a one-line message: control characters
// escaped, a long text cut (never inside a UTF-8 character) with "…".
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
       }) {
    EXPECT_EQ(ShownText(c.text, c.longest), c.shown) << c.text;
  }
  EXPECT_EQ(ShownText(std::string(10000000, 'x')).size(), 60u + std::string("…").size());
}

}  // namespace
}  // namespace varokin
