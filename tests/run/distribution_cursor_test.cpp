// The distribution file of a scripted run moved to the distribution of the
// set about to run: the same moves the console program makes, with the
// reads of the sets that do not run replayed, so that any set finds the
// file where it stands for that set in the whole batch.
#include "run/distribution_cursor.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "community/distribution_file.h"
#include "community/token_lines.h"
#include "io/text_field.h"
#include "support/temporary_directory.h"

namespace varokin {
namespace {

constexpr const char* kAssemblages =
    "Assemblages\n5 a b c d lgn 0.25 1.5 0.1\n*\n30\n20\nend\n4 a b c d geo 25 15 10\n*\n12\n6\n3\nend\n"
    "6 a b c d lgn 0.5 2.5 0.2\n*\n9\n";

struct Cursor {
  // ending: of the result files, which decides how the file is read.
  Cursor(const std::string& contents, const std::string& ending) {
    std::ofstream(dir / "d.txt") << contents;
    RunParameters opening;
    opening.Ending = Padded(ending, 50);
    opening.BodyWeight = YesNo::no;
    parameters = opening;
    cursor.emplace(file, console, opening);
  }
  // The set moved to and its distribution read as the set reads it: the
  // file's species number and the species read.
  std::pair<int32_t, int32_t> Set(int32_t number) {
    cursor->MoveTo(number, parameters);
    const int32_t species = ReadDistribution(parameters, pool, console, file);
    cursor->DistributionRead();
    return {parameters.FileSpecies, species};
  }
  std::string Path() const { return (dir / "d.txt").string(); }

  testing::TemporaryDirectory dir{"varokin-cursor"};
  InputFile file;
  std::istringstream in;
  std::ostringstream out;
  Console console{in, out};
  RunParameters parameters;
  SpeciesPool pool;
  std::optional<DistributionCursor> cursor;
};

TEST(DistributionCursor, AnAssemblageFileGivesEverySetItsOwnDistribution) {
  Cursor c(kAssemblages, "Ass");
  ASSERT_TRUE(c.cursor->Open(c.Path(), true));
  EXPECT_EQ(c.Set(1), std::make_pair(5, 2));
  // Set 2 does not run: its distribution is read aside.
  EXPECT_EQ(c.Set(3), std::make_pair(6, 1));
  EXPECT_FLOAT_EQ(c.parameters.ConstK, 0.5f);

  // Afresh, as a run of set 2 alone finds the file.
  ASSERT_TRUE(c.cursor->Restart(c.Path(), true));
  EXPECT_EQ(c.Set(2), std::make_pair(4, 3));
  // Beyond the last assemblage line, the file has no further line.
  c.cursor->MoveTo(3, c.parameters);
  ReadDistribution(c.parameters, c.pool, c.console, c.file);
  c.cursor->DistributionRead();
  EXPECT_THROW(c.cursor->MoveTo(4, c.parameters), InputLinesEnded);
}

TEST(DistributionCursor, AnEndingNotOfAnAssemblageReadsTheFileAgainForEverySet) {
  // The console program rewinds the file after each set unless the ending
  // begins with "Ass": every set reads the first distribution.
  Cursor c(kAssemblages, "Plain");
  ASSERT_TRUE(c.cursor->Open(c.Path(), true));
  EXPECT_EQ(c.Set(1), std::make_pair(5, 2));
  EXPECT_EQ(c.Set(3), std::make_pair(5, 2));

  Cursor plain("*\n30\n20\n10\n", "d");
  ASSERT_TRUE(plain.cursor->Open(plain.Path(), false));
  EXPECT_EQ(plain.Set(2).second, 3);
  EXPECT_EQ(plain.Set(5).second, 3);
  EXPECT_FALSE(plain.cursor->Open((plain.dir / "missing.txt").string(), false));
}

TEST(DistributionCursor, AFileReadAsideFailsAsTheSetWould) {
  Cursor c("no star line\n", "d");
  ASSERT_TRUE(c.cursor->Open(c.Path(), false));
  c.cursor->MoveTo(1, c.parameters);
  try {
    c.cursor->ReadDistributionAside();
    ADD_FAILURE() << "a file without a distribution was read";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.Message(), "");  // the console program ends here without a message
  }
}

}  // namespace
}  // namespace varokin
