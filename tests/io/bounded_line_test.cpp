// Reading text lines from input files and the console: line ends of other
// systems, a byte-order mark, lines far longer than any use of them, and
// names at a file prompt that are not regular files.
#include "io/bounded_line.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "io/console.h"
#include "io/text_file.h"
#include "support/temporary_directory.h"

namespace varokin {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> LinesOf(const std::string& text, size_t kept) {
  std::istringstream in(text);
  std::vector<std::string> lines;
  std::string line;
  while (ReadBoundedLine(in, kept, line)) lines.push_back(line);
  return lines;
}

TEST(BoundedLine, LineEndsAndLengths) {
  using Lines = std::vector<std::string>;
  const struct {
    std::string text;
    size_t kept;
    Lines lines;
  } cases[] = {
      {"a\nb\n", 10, {"a", "b"}},
      {"a\r\nb\r\n", 10, {"a", "b"}},           // CRLF
      {"a\r\nlast", 10, {"a", "last"}},         // no line end after the last line
      {"last\r", 10, {"last"}},                 // a CR at the end of the input
      {"a\rb\n\r\n\n", 10, {"a\rb", "", ""}},   // a CR inside a line stays
      {"abcdefgh\nnext\n", 3, {"abc", "nex"}},  // the rest of a long line is skipped
      {"abc\r\nx\n", 3, {"abc", "x"}},          // the CR after the kept part
      {"abcd\r\n", 3, {"abc"}},
      {"", 10, {}},
      {"\n", 10, {""}},
      {std::string("a\0b\n", 4), 10, {std::string("a\0b", 3)}},  // binary bytes are characters
  };
  for (const auto& c : cases) EXPECT_EQ(LinesOf(c.text, c.kept), c.lines) << c.text;
}

class InputFileTest : public ::testing::Test {
 protected:
  std::string Write(const std::string& contents) {
    const std::string path = (directory_ / "input.txt").string();
    std::ofstream(path, std::ios::binary) << contents;
    return path;
  }

  testing::TemporaryDirectory directory_{"varokin-lines"};
};

TEST_F(InputFileTest, ByteOrderMarkOnlyAtTheStartAndAfterARewind) {
  InputFile file;
  ASSERT_TRUE(file.Open(Write("\xEF\xBB\xBF*first\r\n\xEF\xBB\xBFsecond\n")));
  std::string line;
  for (int pass = 0; pass < 2; ++pass) {
    ASSERT_TRUE(file.ReadLine(line));
    EXPECT_EQ(line, "*first");
    ASSERT_TRUE(file.ReadLine(line));
    EXPECT_EQ(line, "\xEF\xBB\xBFsecond");  // not at the start of the file: kept
    EXPECT_FALSE(file.ReadLine(line));
    file.Rewind();
  }
}

TEST_F(InputFileTest, LongLinesKeepTheirFirst512Characters) {
  std::string huge(3 * 1024 * 1024, 'x');
  huge.replace(0, 3, "abc");
  InputFile file;
  ASSERT_TRUE(file.Open(Write("\xEF\xBB\xBF" + huge + "\r\nnext\r\n" + std::string(512, 'y') + "\r\n")));
  std::string line;
  ASSERT_TRUE(file.ReadLine(line));
  EXPECT_EQ(line.size(), kInputLineKept);
  EXPECT_EQ(line.substr(0, 4), "abcx");
  ASSERT_TRUE(file.ReadLine(line));
  EXPECT_EQ(line, "next");
  ASSERT_TRUE(file.ReadLine(line));
  EXPECT_EQ(line, std::string(512, 'y'));
  EXPECT_FALSE(file.ReadLine(line));
}

TEST_F(InputFileTest, OnlyRegularFilesOpen) {
  fs::create_directory(directory_ / "folder");
  fs::create_symlink(Write("header\n"), directory_ / "link.txt");
  InputFile file;
  EXPECT_FALSE(file.Open((directory_ / "folder").string()));
  EXPECT_FALSE(file.Open((directory_ / "missing.txt").string()));
  EXPECT_FALSE(file.Open(""));
  EXPECT_FALSE(file.Open("/dev/zero"));  // a device would never end its first line
  EXPECT_TRUE(file.Open((directory_ / "link.txt").string()));
  std::string line;
  EXPECT_TRUE(file.ReadLine(line));
  EXPECT_EQ(line, "header");
}

TEST(ConsoleLines, AnswerLinesAreBounded) {
  std::istringstream in(std::string(1024 * 1024, '7') + "\r\nyes\r\n");
  std::ostringstream out;
  Console console(in, out);
  EXPECT_EQ(console.ReadLine(), std::string(kAnswerLineKept, '7'));
  EXPECT_EQ(console.ReadLine(), "yes");
  EXPECT_THROW(console.ReadLine(), ConsoleClosed);
}

TEST(ConsoleLines, EveryLineIsFlushed) {
  // A buffer that counts how often it is flushed.
  struct CountingBuffer : std::stringbuf {
    int flushes = 0;
    int sync() override {
      ++flushes;
      return std::stringbuf::sync();
    }
  };
  CountingBuffer buffer;
  std::ostream out(&buffer);
  std::istringstream in;
  Console console(in, out);
  console.Line("progress");
  EXPECT_EQ(buffer.flushes, 1);
  console.FreeLine("message");
  EXPECT_EQ(buffer.flushes, 2);
}

}  // namespace
}  // namespace varokin
