// Batch files written on other systems: CRLF line ends and a UTF-8
// byte-order mark read exactly like the plain file.
#include <gtest/gtest.h>

#include "support/program_run.h"

namespace varokin {
namespace {

using testing::RunProgramWith;

// Expects text with plain LF ends; text that already has CRLF would get a second carriage return.
std::string WithCrlf(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

TEST(ForeignLineEnds, CrlfAndByteOrderMarkReadLikeLf) {
  const std::string line =
      "     20     10     10       1       3       1.0  lin         20    10.000 0.00000001   0.000   0.500   0.010   "
      "power   normal       6   3.000   1.000   0.900   0.000   2.000   5.000   rnd       rmd       2.000     1.500  "
      "0.014   0.014  0.00000010  sha      0.20   fix     r     no     0\n";
  const std::string batch = "header\n" + line + line;
  const std::string answers = "s\nA\nno\nno\ng\nyes\nb.txt\n\n";
  auto plain = RunProgramWith(answers, {{"b.txt", batch}});
  // The console answers get CRLF too, but only the batch file gets the byte-order mark.
  auto crlf = RunProgramWith(WithCrlf(answers), {{"b.txt", "\xEF\xBB\xBF" + WithCrlf(batch)}});
  // The batch file is among the returned files and differs in its bytes between the runs, so it is
  // taken out before the comparison.
  plain.files.erase("b.txt");
  crlf.files.erase("b.txt");
  EXPECT_EQ(plain.files, crlf.files);
  EXPECT_EQ(plain.console, crlf.console);
  // Two runs that failed alike would also compare equal; this shows that the second set was
  // reached.
  EXPECT_NE(plain.console.find("Model No.:    2"), std::string::npos);
}

}  // namespace
}  // namespace varokin
