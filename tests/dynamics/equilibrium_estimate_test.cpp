// The estimates printed before a run, line by line.
#include "dynamics/equilibrium_estimate.h"

#include <gtest/gtest.h>

#include "dynamics/dynamics_fixture.h"
#include "io/text_field.h"

namespace varokin {
namespace {

// Checks the console text of the estimates made before a run. Each row of a table sets the total,
// the rates and the modes on a fixture of its own, has EstimateEquilibrium compute and
// EstimatesMade print, and compares the whole console with the row's lines. The rows cover a
// speciation rate of zero, below one and from one upward, both values of SpecM, the main mode,
// nothing to handle, and results too wide for their fields. The comparison is exact, so spacing
// and digits count.
struct EstimateCase {
  // Becomes the pool's total directly, as no individual is placed. The individuals to be handled
  // are N x IndFac, such as 100 x 3 = 300.
  int64_t N;
  float IndFac;
  // Used twice, as SpecRate and as a factor of the new species per cycle. In the rows with 1 and 2
  // the species line reads plain "Number of species", neither expected nor maximum.
  float v;
  const char* SpecM;
  const char* Succ;
  // Four lines, or three where v is 0 and the mean line is left out.
  std::vector<std::string> lines;
};

TEST(EquilibriumEstimate, PrintsItsLinesByCase) {
  // In the last row the mean is 1000000 x 0.1 x 0.25 = 25000.000, nine characters for a field of
  // seven. Its 30min 7sec are what remains of 2^63 - 1 seconds after the whole hours.
  const EstimateCase cases[] = {
      {10000,
       1.0f,
       0.001f,
       "p",
       "no",
       {"Total abundance:     10000, Individuals to be handled:     10000",
        "Mean number of new species per cycle:   1.000", "Expected number of species at equlibrium:   2486",
        "Estimated runtime of program assuming equilibrium conditions:   15hh 48min 41sec"}},
      // No speciation: no mean line; one species expected, or all of them in
      // the main mode.
      {100,
       2.0f,
       0.0f,
       "p",
       "no",
       {"Total abundance:       100, Individuals to be handled:       200",
        "Expected number of species at equlibrium:      1",
        "Estimated runtime of program assuming equilibrium conditions:    0hh  0min  0sec"}},
      {100,
       2.0f,
       0.0f,
       "p",
       "main",
       {"Total abundance:       100, Individuals to be handled:       200",
        "Expected number of species at equlibrium:     40",
        "Estimated runtime of program assuming equilibrium conditions:    0hh  0min  8sec"}},
      {100,
       1.0f,
       1.0f,
       "p",
       "no",
       {"Total abundance:       100, Individuals to be handled:       100",
        "Mean number of new species per cycle:  10.000", "Number of species at equilibrium:     40",
        "Estimated runtime of program assuming equilibrium conditions:    0hh  0min  7sec"}},
      {100,
       1.0f,
       0.0f,
       "r",
       "no",
       {"Total abundance:       100, Individuals to be handled:       100",
        "Maximum number of species at equilibrium:     40",
        "Estimated runtime of program assuming equilibrium conditions:    0hh  0min  7sec"}},
      // Random fission below 1: Species + N x Birth x v x IndFac = 40 + 100 x 0.1 x 0.5 x 3.
      {100,
       3.0f,
       0.5f,
       "r",
       "no",
       {"Total abundance:       100, Individuals to be handled:       300",
        "Mean number of new species per cycle:   5.000", "Maximum number of species at equilibrium:     55",
        "Estimated runtime of program assuming equilibrium conditions:    0hh  0min 17sec"}},
      {100,
       1.0f,
       2.0f,
       "r",
       "no",
       {"Total abundance:       100, Individuals to be handled:       100",
        "Mean number of new species per cycle:  20.000", "Number of species at equilibrium:     40",
        "Estimated runtime of program assuming equilibrium conditions:    0hh  0min  7sec"}},
      // Nothing to handle: no logarithm, no time.
      {100,
       0.0f,
       0.0f,
       "r",
       "no",
       {"Total abundance:       100, Individuals to be handled:         0",
        "Maximum number of species at equilibrium:     40",
        "Estimated runtime of program assuming equilibrium conditions:    0hh  0min  0sec"}},
      {0,
       1.0f,
       0.001f,
       "p",
       "no",
       {"Total abundance:         0, Individuals to be handled:         0",
        "Mean number of new species per cycle:   0.000", "Expected number of species at equlibrium:      0",
        "Estimated runtime of program assuming equilibrium conditions:    0hh  0min  0sec"}},
      // Beyond 32 bits: 4 v^2 N^2 ln(1 + 1/(2v)) with N = 10^6, v = 0.25 is
      // about 1.1e11; the fields too narrow fill with asterisks (the time is
      // held at the 64-bit limit).
      {1000000,
       1.0f,
       0.25f,
       "p",
       "no",
       {"Total abundance:   1000000, Individuals to be handled:   1000000",
        "Mean number of new species per cycle: *******", "Expected number of species at equlibrium: ******",
        "Estimated runtime of program assuming equilibrium conditions: ****hh 30min  7sec"}},
  };
  for (const EstimateCase& c : cases) {
    // The 40 species given here are the 40 in the expected lines.
    testing::DynamicsFixture fixture(1, 40);
    RunSettings& p = fixture.state.settings;
    fixture.state.pool.TotalIndividuals = c.N;
    p.IndFac = c.IndFac;
    p.SpecRate = c.v;
    p.Birth = 0.1f;
    p.SpecM = Padded(c.SpecM, kText4);
    p.Succ = Padded(c.Succ, kText4);
    // IndFac has no part in this mean: 100 x 0.1 x 0.5 prints 5.000 although 300 individuals are
    // to be handled.
    const float newSpecies = static_cast<float>(c.N) * p.Birth * c.v;
    fixture.reports.EstimatesMade(
        EstimateEquilibrium(fixture.state.settings, fixture.state.pool.TotalIndividuals, newSpecies));
    EXPECT_EQ(fixture.ConsoleLines(), c.lines) << c.N << " " << c.v << " " << c.SpecM;
  }
}

}  // namespace
}  // namespace varokin
