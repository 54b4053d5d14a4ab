// Files written on other systems: CRLF line ends and a UTF-8 byte-order
// mark read exactly like the plain file, for batch, distribution and matrix
// files alike.
#include <gtest/gtest.h>

#include <functional>

#include "community/assemblage_line.h"
#include "community/distribution_file.h"
#include "community/mainland_matrix.h"
#include "io/field_format.h"
#include "io/text_field.h"
#include "support/program_run.h"
#include "support/stage_fixture.h"

namespace varokin {
namespace {

using testing::RunProgramWith;
using testing::StageFixture;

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
  auto crlf = RunProgramWith(WithCrlf(answers), {{"b.txt", "\xEF\xBB\xBF" + WithCrlf(batch)}});
  plain.files.erase("b.txt");
  crlf.files.erase("b.txt");
  EXPECT_EQ(plain.files, crlf.files);
  EXPECT_EQ(plain.console, crlf.console);
  EXPECT_NE(plain.console.find("Model No.:    2"), std::string::npos);
}

// What a reader made of a file: the console lines and the values it set,
// written out; the reader ends the program or not.
std::string ReadWith(const std::string& contents, InputFile InputFiles::*file,
                     const std::function<void(RunState&)>& read,
                     const std::function<std::string(const RunState&)>& values) {
  StageFixture fixture;
  fixture.OpenInput(fixture.state.inputs.*file, contents);
  std::string ended;
  if (fixture.Fails([&] { read(fixture.state); })) ended = "ended\n";
  return fixture.ConsoleText() + ended + values(fixture.state);
}

std::string RankOrderValues(const RunState& state) {
  std::string out = I(state.settings.Species, 5) + I(state.pool.TotalIndividuals, 12) + "\n";
  for (size_t i = 1; i <= 5; ++i) {
    out += F(state.pool.RankOrderTable[i].abundance, 10, 3) + F(state.pool.RankOrderTable[i].weight, 10, 3) + "\n";
  }
  return out;
}

// Each file as written on this system, and with CRLF line ends with and
// without a byte-order mark: the reader sees the same lines.
void ExpectSameAsLf(const std::string& lf, const std::function<std::string(const std::string&)>& read) {
  const std::string plain = read(lf);
  EXPECT_EQ(read(WithCrlf(lf)), plain) << lf;
  EXPECT_EQ(read("\xEF\xBB\xBF" + WithCrlf(lf)), plain) << lf;
  EXPECT_EQ(read("\xEF\xBB\xBF" + lf), plain) << lf;
}

TEST(ForeignLineEnds, DistributionFilesReadLikeLf) {
  // A plain file read twice (the second time after a rewind, as by the next
  // set of a batch), with weights; the "*" line may be the first line.
  for (const char* file : {"Ranks\n*\n500 2.5\n200, 1.5\n100 0.5\nend\n", "*\n0.5\n0.375\n0.25\n"}) {
    ExpectSameAsLf(file, [](const std::string& contents) {
      return ReadWith(
          contents, &InputFiles::distribution,
          [](RunState& state) {
            state.settings.BodyWeight = YesNo::yes;
            ReadDistribution(state.settings, state.pool, state.console, state.inputs.distribution);
            state.inputs.distribution.Rewind();
            ReadDistribution(state.settings, state.pool, state.console, state.inputs.distribution);
          },
          RankOrderValues);
    });
  }
  // An assemblage file: title, then two assemblages, the last token of each
  // assemblage line at the line end.
  ExpectSameAsLf("Assemblages\n12 a b c d lgn 0.25 1.5 0.1\n*\n5\n3\nend\n3 a b c d geo 2500 15000 1000\n*\n1\n",
                 [](const std::string& contents) {
                   return ReadWith(
                       contents, &InputFiles::distribution,
                       [](RunState& state) {
                         std::string title;
                         state.inputs.distribution.ReadLine(title);
                         for (int set = 0; set < 2; ++set) {
                           ReadNextAssemblageLine(state.parameters, state.inputs.distribution);
                           ReadDistribution(state.parameters, state.pool, state.console, state.inputs.distribution);
                         }
                       },
                       [](const RunState& state) {
                         const RunParameters& p = state.parameters;
                         return I(p.FileSpecies, 5) + p.Model + F(p.ConstK, 10, 4) + F(p.ConstX, 10, 4) +
                                F(p.TruncF, 10, 4) + "\n" + RankOrderValues(state);
                       });
                 });
}

TEST(ForeignLineEnds, MatrixFilesReadLikeLf) {
  ExpectSameAsLf("capacities\n1 2 3\n40 50 60\n7 8 9\n", [](const std::string& contents) {
    return ReadWith(
        contents, &InputFiles::matrix,
        [](RunState& state) {
          state.settings.Areal = 3;
          ReadMainlandMatrix(state.settings.Areal, state.console, state.inputs.matrix, state.mainland);
        },
        [](const RunState& state) {
          std::string out;
          for (int32_t value : state.mainland.values) out += I(value, 4);
          return out;
        });
  });
}

}  // namespace
}  // namespace varokin
