// Token splitting of batch lines: the 300-column window, the 50-token and
// 50-character limits and the end-of-input rules.
#include "io/batch_line_reader.h"

#include <gtest/gtest.h>

namespace varokin {
namespace {

std::string Trim(const std::string& token) { return token.substr(0, token.find_last_not_of(' ') + 1); }

TEST(ScanTokens, SplitsAtBlanksOnly) {
  const BatchLine line = ScanTokens("   12  ab\tc   -1.0 ");
  ASSERT_EQ(line.status, BatchLine::Tokens);
  ASSERT_EQ(line.tokens.size(), 3u);
  EXPECT_EQ(Trim(line.tokens[0]), "12");
  EXPECT_EQ(Trim(line.tokens[1]), "ab\tc");
  EXPECT_EQ(Trim(line.tokens[2]), "-1.0");
  EXPECT_EQ(line.tokens[0].size(), kTokenLength);
}

TEST(ScanTokens, EndOfInputCases) {
  EXPECT_EQ(ScanTokens("").status, BatchLine::EndOfInput);
  EXPECT_EQ(ScanTokens(std::string(400, ' ')).status, BatchLine::EndOfInput);
  // A first token starting in column 299 does not count.
  EXPECT_EQ(ScanTokens(std::string(298, ' ') + "7").status, BatchLine::EndOfInput);
  EXPECT_EQ(ScanTokens(std::string(297, ' ') + "7").status, BatchLine::Tokens);
}

TEST(ScanTokens, ColumnWindowAndLimits) {
  // A token still running at column 300 is not taken; text after it is not read.
  const BatchLine cut = ScanTokens("1 " + std::string(296, ' ') + "abcdef");
  ASSERT_EQ(cut.tokens.size(), 1u);
  // Tokens longer than 50 characters are cut.
  const BatchLine longToken = ScanTokens(std::string(80, 'x') + " y");
  ASSERT_EQ(longToken.tokens.size(), 2u);
  EXPECT_EQ(longToken.tokens[0], std::string(50, 'x'));

  std::string fifty, fiftyOne;
  for (int i = 0; i < 50; ++i) fifty += "1 ";
  fiftyOne = fifty + "1";
  EXPECT_EQ(ScanTokens(fifty).tokens.size(), 50u);
  EXPECT_EQ(ScanTokens(fiftyOne).status, BatchLine::TooManyTokens);
  // Ten thousand tokens on one huge line: only the window is scanned.
  std::string huge;
  for (int i = 0; i < 10000; ++i) huge += "9 ";
  EXPECT_EQ(ScanTokens(huge).status, BatchLine::TooManyTokens);
}

}  // namespace
}  // namespace varokin
