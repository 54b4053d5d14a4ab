// The parameter dialogue: its prompts in order, the skips, the reading and
// checking of every answer.
#include <gtest/gtest.h>

#include "support/dialogue_run.h"

namespace varokin {
namespace {

using testing::BaseSet;
using testing::Count;
using testing::DialogueAnswers;
using testing::ParameterSet;
using testing::RunDialogue;
using testing::With;

// A keyword column holds the keyword read and its text, padded to the
// field's length as the header prints it.
template <typename E>
void ExpectKeyword(const Keyword<E>& field, E value, const std::string& text) {
  // Keyword and text are checked apart, because a field can hold the right keyword with the wrong
  // padding. The quotes in the message make trailing blanks visible.
  EXPECT_EQ(field.value(), value) << '"' << field.text() << '"';
  EXPECT_EQ(field.text(), text);
}

// The set is chosen to bring up the conditional questions: "all" asks for the density spread, a
// nonzero AreaHet for the fractal values, and "normal" for both a mean and a standard deviation.
TEST(Dialogue, AsksEveryQuestionInOrder) {
  const auto outcome = RunDialogue(With(BaseSet(), {{"Method", "all"},
                                                    {"DFix", "0.2"},
                                                    {"AreaHet", "5.0"},
                                                    {"Scale1", "2.5"},
                                                    {"Scale2", "1.5"},
                                                    {"DWD", "normal"},
                                                    {"DWDmy", "10"},
                                                    {"DWDStD", "1"}}));
  EXPECT_FALSE(outcome.inputEnded);
  // The console is compared as one string, so a prompt that is missing, added, moved or reworded
  // fails here. The typed side 10 is rescaled to 17 only after the fractal dimension is read, and
  // the later density question already shows the new grid: 17 x 17 = 289 cells.
  EXPECT_EQ(outcome.console,
            " Length of the total grid \n"
            " Length of the grid to be sampled\n"
            " Mode of sampling: Sequential adding (nested design)(seq),\n"
            " random dependent (dep), independent (ind),\n"
            " sequential dividing the sample area into octaves (oct),\n"
            " sampling a diagonal of the grid (lin), or sampling all cells (all)\n"
            " Number of individuals to be handled as multiple of total metacommunity size\n"
            " Relative standard deviation of cell densities after placing (0 to 1)\n"
            " Type 0 for a zero sum run\n"
            " Maximum sample size (sample units)?\n"
            " Minimum sample size (sample units)?\n"
            " Step-width sampling?\n"
            " Type of diversity index\n"
            " Shannon (sha), Simpson (simp), or Smith-Wilson (evar)\n"
            " Aggregation? 0 for Poisson random\n"
            " Degree of habitat heterogeneity? 0 if no heterogeneity\n"
            " What kind of fractal grid? Superposition (super) or random midpoint displacement (rmd)\n"
            " Default is rmd\n"
            " Habitat heterogeneity fixed (fix) or normally random distributed (rnd)\n"
            " Fractal grid? For super: enter the first fractal coefficient (>1)\n"
            " Enter 1 for no fractality\n"
            " Fractal grid? For rmd: enter the fractal dimension (between 2 and 3)\n"
            "Gridsize rescaled to    17 x   17\n"
            " Fractal grid? Give the second fractal coefficient (must be >0)\n"
            " Habitat heterogeneity fixed (fix) or different for each species (rnd)\n"
            " Birth rate (0 < birth < 1)\n"
            " Mig rate (0 < mig < 1)\n"
            " Speciation probability per cycle (between 0 and 1)\n"
            " Studying succession or mainland patterns (succ/main/no)\n"
            " Varokinest will clear one randomly chosen cell after placing\n"
            " Of a second cell half of the species number will be eliminated\n"
            " Printing the initial species distribution (yes / no)?\n"
            " Mode of speciation: point mutation (p) or random fission (r)\n"
            " Dispersion limitation (0<Disp<1), for not limitation enter 1,\n"
            " for maximum limitation enter 0\n"
            " Number of species?\n"
            " Max. density per cell, if dmin adjusted to 1 type 0\n"
            "Min. density? (enter 0 to set min = 1 ind /    289 cells)\n"
            " Density-weight distribution?\n"
            " linear, normal, log-normal (logn)\n"
            " random (rnd), power\n"
            " Mean of normal DWD-distribution\n"
            " Standard deviationof normal DWD-distribution\n"
            " Density fluctuations:\n"
            " random(0) or log-random (1)or mixture (0 to 1)\n"
            " if no density fluctuations type -1\n"
            " Density fluctuations:\n"
            " Linear mode or normal: Mean (0 to 1; linear: 0)\n"
            " Density fluctuations:\n"
            " Linear mode or normal: Standard deviation (0 to 1; linear: 0)\n"
            " Species-weight distribution?\n"
            " normal, log-normal (logn)\n"
            " Number of weight classes? (max.:           50)\n"
            " Mean of species-weight distribution?\n"
            " Standard deviation of species-weight distribution?\n");

  const RunSettings& p = outcome.settings;
  // The side typed as 10 is replaced by the rescaled 17, while the sampled side SampA keeps its
  // 10.
  EXPECT_EQ(p.Areal, 17);
  EXPECT_EQ(p.SampA, 10);
  ExpectKeyword(p.Method, SampleDesign::all, "all    ");
  EXPECT_EQ(p.IndFac, 1.0f);
  EXPECT_EQ(p.DFix, 0.2f);
  // The outcome carries two stages: parameters still has the answer 10, while settings has the
  // value completed from it, 10 x 10 = 100.
  EXPECT_EQ(outcome.parameters.maxSa, 10);
  EXPECT_EQ(p.maxSa, 100);  // capped after the dialogue: "all" takes SampA^2 units
  EXPECT_EQ(p.minSa, 2);
  EXPECT_EQ(p.StepSa, 2);
  ExpectKeyword(p.DivInd, DiversityIndex::sha, "sha    ");
  EXPECT_EQ(p.Aggreg, 2.0f);
  EXPECT_EQ(p.AreaHet, 5.0f);
  ExpectKeyword(p.FracM, FractalMethod::rmd, "rmd    ");
  ExpectKeyword(p.RndHet, Heterogeneity::rnd, "rnd    ");
  EXPECT_EQ(p.Scale1, 2.5f);
  EXPECT_EQ(p.Scale2, 1.5f);
  ExpectKeyword(p.GridHet, Heterogeneity::fix, "fix    ");
  EXPECT_EQ(p.Birth, 0.1f);
  EXPECT_EQ(p.mig, 0.05f);
  EXPECT_EQ(p.SpecRate, 0.001f);
  // Succ and SpecM print in four characters, so "no" gets two blanks and "r" three. Method,
  // DivInd, FracM and the weight shapes print in seven.
  ExpectKeyword(p.Succ, StudyMode::no, "no  ");
  EXPECT_EQ(p.PrintInitial, YesNo::no);
  ExpectKeyword(p.SpecM, SpeciationMode::randomFission, "r   ");
  EXPECT_EQ(p.Disp, 1.0f);
  EXPECT_EQ(p.Species, 10);
  EXPECT_EQ(p.maxD, 2.0f);
  // The maximum density is multiplied by the cells of the rescaled grid: 2 x 17 x 17 = 578. With
  // the typed side of 10 it would be only 200.
  EXPECT_EQ(p.MaxIndividuals, 2.0f * 17.0f * 17.0f);
  EXPECT_EQ(p.minD, 1.0f);  // 0 becomes one individual in the grid
  ExpectKeyword(p.DWD, DensityWeightShape::normal, "normal ");
  EXPECT_EQ(p.DWDmy, 10.0f);
  EXPECT_EQ(p.DWDStD, 1.0f);
  EXPECT_EQ(p.Dfluc, 0.0f);
  EXPECT_EQ(p.Flucmy, 0.5f);
  EXPECT_EQ(p.FlucStD, 0.01f);
  ExpectKeyword(p.SWD, SpeciesWeightShape::normal, "normal ");
  EXPECT_EQ(p.Class, 6);
  EXPECT_EQ(p.SWDmy, 3.0f);
  EXPECT_EQ(p.SWDStD, 1.0f);
}

// Each case changes a few answers of the base set and names pieces of prompts that must be missing
// or present. A piece under absent has to match the program's wording exactly: a misspelled one is
// counted zero times and passes without testing anything.
TEST(Dialogue, SkipsTheQuestionsTheSetDoesNotNeed) {
  struct Case {
    ParameterSet changes;
    std::vector<std::string> absent;
    std::vector<std::string> present;
  };
  // The first five cases decide on the density spread: "lin", "seq" and "dep" skip it, "oct" and
  // "ind" ask it. The "rnd" density weight needs no value at all, "linear" needs a slope only, and
  // "logn" needs a mean and a standard deviation.
  const std::vector<Case> cases = {
      {{{"Method", "lin"}}, {" Relative standard deviation"}, {}},
      {{{"Method", "seq"}}, {" Relative standard deviation"}, {}},
      {{{"Method", "dep"}}, {" Relative standard deviation"}, {}},
      {{{"Method", "oct"}, {"DFix", "0"}}, {}, {" Relative standard deviation"}},
      {{{"Method", "ind"}, {"DFix", "0"}}, {}, {" Relative standard deviation"}},
      {{{"AreaHet", "0"}}, {" Fractal grid?", "different for each species", "Gridsize rescaled"}, {}},
      {{{"AreaHet", "1"}, {"FracM", "super"}, {"Scale1", "1.5"}, {"Scale2", "3"}},
       {"Gridsize rescaled"},
       {" Fractal grid?", "different for each species"}},
      {{{"Source", "m"}},
       {" Number of species?", " Density-weight distribution?", " Density fluctuations:", " Species-weight",
        " Number of weight classes"},
       {" Max. density per cell"}},
      {{{"DWD", "rnd"}},
       {" Value of", " Mean of normal", " Mean of log", " Standard deviation of log", " Standard deviationof"},
       {}},
      {{{"DWD", "linear"}},
       {" Standard deviation of log", " Standard deviationof"},
       {" Value of slope of the linear DWD-distribution"}},
      {{{"DWD", "logn"}, {"DWDmy", "1"}, {"DWDStD", "0.5"}},
       {" Value of"},
       {" Mean of log-normal DWD-distribution", " Standard deviation of log-normal DWD-distribution"}},
  };
  for (const Case& c : cases) {
    const auto outcome = RunDialogue(With(BaseSet(), c.changes));
    const std::string label = DialogueAnswers(With(BaseSet(), c.changes));
    // A question asked against expectation takes the answer meant for the next one, so the script
    // can run short. This check catches that even where the prompt itself is not listed in the
    // case.
    EXPECT_FALSE(outcome.inputEnded) << label;
    for (const std::string& prompt : c.absent) EXPECT_EQ(Count(outcome.console, prompt), 0u) << prompt << label;
    // Present pieces need only appear at least once, because one piece can open several prompts: "
    // Fractal grid?" starts three of them. Absent pieces must be counted exactly zero times.
    for (const std::string& prompt : c.present) EXPECT_NE(Count(outcome.console, prompt), 0u) << prompt << label;
  }
}

TEST(Dialogue, SkippedValuesKeepOrTakeTheirFixedValues) {
  const auto lin = RunDialogue(With(BaseSet(), {{"Method", "lin"}}));
  EXPECT_EQ(lin.settings.DFix, 0.0f);

  // The set names "super", but with heterogeneity 0 the question is not asked, so FracM ends as
  // seven blanks and not as "super". Both coefficients become 1, the value the prompt gives for no
  // fractality. GridHet stays truly empty, with no padding.
  const auto flat = RunDialogue(With(BaseSet(), {{"AreaHet", "0"}, {"FracM", "super"}}));
  ExpectKeyword(flat.settings.FracM, FractalMethod::other, "       ");
  EXPECT_EQ(flat.settings.Scale1, 1.0f);
  EXPECT_EQ(flat.settings.Scale2, 1.0f);
  ExpectKeyword(flat.settings.GridHet, Heterogeneity::other, "");

  // The species question is skipped for source "m", so the 37 passed to RunDialogue must come back
  // as the species number.
  const auto file = RunDialogue(With(BaseSet(), {{"Source", "m"}}), 37);
  EXPECT_FALSE(file.inputEnded);
  const RunSettings& p = file.settings;
  EXPECT_EQ(p.Species, 37);
  // The text "   none" stands at the right of its seven characters, unlike the typed keywords,
  // which stand at the left. It is no keyword of either list and so reads as other.
  ExpectKeyword(p.DWD, DensityWeightShape::other, "   none");
  ExpectKeyword(p.SWD, SpeciesWeightShape::other, "   none");
  EXPECT_EQ(p.Class, 1);
  for (float value : {p.Dfluc, p.Flucmy, p.FlucStD, p.SWDmy, p.SWDStD, p.DWDmy, p.DWDStD}) EXPECT_EQ(value, 1.0f);
}

// The script of one field holds several lines: answers to be refused, then one that is accepted.
// The prompt is expected once for the first reading and once more for each refusal. For a question
// of several lines it is enough to count one of them, since the whole question is printed again.
TEST(Dialogue, RejectedAnswersRepeatTheirPrompt) {
  struct Case {
    const char* field;
    const char* answers;
    const char* prompt;
    size_t prompts;
  };
  // For Areal, "abc", "2.5" and "1" are refused, the blank line is passed over without a new
  // prompt and 10 is taken: four prompts for five lines. At mig a blank line is refused instead,
  // giving two prompts. Keywords are case-sensitive and must be whole, but a leading blank is
  // allowed: " seq" passes where "SEQ" and "sequential" do not. Several limits come from earlier
  // answers: SampA 11 exceeds the grid side 10, and minD 3 exceeds the maximum density 2.
  for (const Case& c : std::initializer_list<Case>{
           {"Areal", "abc\n2.5\n1\n\n10", " Length of the total grid \n", 4},
           {"SampA", "11\n1\nten\n10", " Length of the grid to be sampled\n", 4},
           {"Method", "SEQ\n seq", " sampling a diagonal of the grid (lin), or sampling all cells (all)\n", 2},
           {"Method", "sequential\nseq", " Mode of sampling: Sequential adding (nested design)(seq),\n", 2},
           {"IndFac", "0.5\n,\n1", " Number of individuals to be handled as multiple of total metacommunity size\n", 3},
           {"maxSa", "0\n10", " Maximum sample size (sample units)?\n", 2},
           {"minSa", "11\n0\n2", " Minimum sample size (sample units)?\n", 3},
           {"StepSa", "11\n2", " Step-width sampling?\n", 2},
           {"DivInd", "SHA\nsimpson\nsha", " Shannon (sha), Simpson (simp), or Smith-Wilson (evar)\n", 3},
           {"Aggreg", "-1\n2", " Aggregation? 0 for Poisson random\n", 2},
           {"AreaHet", "-0.5\n0", " Degree of habitat heterogeneity? 0 if no heterogeneity\n", 2},
           {"RndHet", "random\nrnd", " Habitat heterogeneity fixed (fix) or normally random distributed (rnd)\n", 2},
           {"Birth", "0\n-0.1\nx\n0.1", " Birth rate (0 < birth < 1)\n", 4},
           {"mig", "\n0.05", " Mig rate (0 < mig < 1)\n", 2},
           {"SpecRate", "0.0000001\n0.001", " Speciation probability per cycle (between 0 and 1)\n", 2},
           {"Succ", "yes\nno", " Studying succession or mainland patterns (succ/main/no)\n", 2},
           {"PrintInitial", "y\nno", " Printing the initial species distribution (yes / no)?\n", 2},
           {"SpecM", "R\nr", " Mode of speciation: point mutation (p) or random fission (r)\n", 2},
           {"Disp", "1.5\n-0.1\n1", " for maximum limitation enter 0\n", 3},
           {"Species", "0\n10", " Number of species?\n", 2},
           {"minD", "3\n1", "Min. density? (enter 0 to set min = 1 ind /    100 cells)\n", 2},
           {"DWD", "pow\npower", " random (rnd), power\n", 2},
           {"DWDmy", "-0.1\n0.9", " Value of exponent of power DWD-distribution\n", 2},
           {"Dfluc", "-1.5\n1.5\n0", " if no density fluctuations type -1\n", 3},
           {"Flucmy", "1.1\n0.5", " Linear mode or normal: Mean (0 to 1; linear: 0)\n", 2},
           {"FlucStD", "-0.01\n0.01", " Linear mode or normal: Standard deviation (0 to 1; linear: 0)\n", 2},
           {"SWD", "lognormal\nnormal", " Species-weight distribution?\n", 2},
           {"Class", "0\n51\n6", " Number of weight classes? (max.:           50)\n", 3},
           {"SWDmy", "0.5\n51\n3", " Mean of species-weight distribution?\n", 3},
           {"SWDStD", "-1\n51\n1", " Standard deviation of species-weight distribution?\n", 3},
       }) {
    const auto outcome = RunDialogue(With(BaseSet(), {{c.field, c.answers}}));
    // The refused lines must be used up by their own question. If too many were read there, later
    // questions would take the wrong answers and the input could end early.
    EXPECT_FALSE(outcome.inputEnded) << c.field << ": " << c.answers;
    EXPECT_EQ(Count(outcome.console, c.prompt), c.prompts) << c.field << ": " << c.answers;
  }
}

// A number typed without a decimal point has its last five digits taken as decimals, so "5" is 5 /
// 100000 = 0.00005 and is accepted as a rate. A typed point overrides this, as in "0.5" and
// "1.E-3". "0" stays zero, lies outside the open range and repeats the prompt.
TEST(Dialogue, BirthRateReadsSixCharactersWithImpliedDecimals) {
  struct Case {
    const char* answers;
    float birth;
    size_t prompts;
  };
  for (const Case& c :
       std::initializer_list<Case>{{"0.5", 0.5f, 1}, {"5", 0.00005f, 1}, {"0\n0.5", 0.5f, 2}, {"1.E-3", 0.001f, 1}}) {
    const auto outcome = RunDialogue(With(BaseSet(), {{"Birth", c.answers}}));
    EXPECT_EQ(outcome.settings.Birth, c.birth) << c.answers;
    EXPECT_EQ(Count(outcome.console, " Birth rate (0 < birth < 1)\n"), c.prompts) << c.answers;
  }
}

// A refused density spread does not repeat its own question but returns to the one before it, so a
// new IndFac answer must come first in the script.
TEST(Dialogue, DensitySpreadRejectedGoesBackToIndividualsHandled) {
  struct Case {
    const char* indFac;  // the IndFac answers and the DFix answers before the last
    const char* dfix;    // the last DFix answer
    float kept;
    size_t indFacPrompts;
  };
  // In the first case IndFac reads 1, the spread reads -1 and is refused, IndFac reads 2 and the
  // spread then takes 0.3, so each question is asked twice. A slash keeps the value already there,
  // here 0, and blank lines are passed over; neither causes a return.
  for (const Case& c : std::initializer_list<Case>{
           {"1\n-1\n2", "0.3", 0.3f, 2},
           {"1\nabc\n1", "0.3", 0.3f, 2},
           {"1\n,\n1", "0", 0.0f, 2},
           {"1", "/", 0.0f, 1},
           {"1", "\n\n5", 5.0f, 1},
       }) {
    // The design must be one that asks for the spread, such as "oct". With "seq" the question
    // would be skipped and the extra lines would go to later questions.
    const auto outcome = RunDialogue(With(BaseSet(), {{"Method", "oct"}, {"IndFac", c.indFac}, {"DFix", c.dfix}}));
    EXPECT_FALSE(outcome.inputEnded) << c.indFac;
    EXPECT_EQ(outcome.settings.DFix, c.kept) << c.indFac;
    EXPECT_EQ(Count(outcome.console, " Number of individuals to be handled"), c.indFacPrompts) << c.indFac;
    // This is the last line of the spread question. Its count equals that of IndFac because every
    // IndFac answer in these scripts is accepted and leads to exactly one spread question.
    EXPECT_EQ(Count(outcome.console, " Type 0 for a zero sum run\n"), c.indFacPrompts) << c.indFac;
  }
}

}  // namespace
}  // namespace varokin
