// Decoding the keyword columns and answers: every keyword from its padded
// text, and the texts that name none (other case, leading blank, a longer
// word, blank, never set), which the stages treat as no keyword.
#include "base/setting_keywords.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "base/run_settings.h"

namespace varokin {
namespace {

// Each case pairs the exact text, blanks included, with the value it must decode to; E::other
// stands for no keyword.
template <typename E>
using Cases = std::vector<std::pair<std::string, E>>;

// Decodes each text by the free function and through a Keyword field, which must agree. The field
// also has to hand back its text unchanged, even where it names nothing, so a bad entry can still
// be shown as it was written.
template <typename E>
void ExpectDecoded(const Cases<E>& cases) {
  for (const auto& [text, value] : cases) {
    EXPECT_EQ(KeywordValue<E>(text), value) << '"' << text << '"';
    const Keyword<E> field(text);
    EXPECT_EQ(field.value(), value) << '"' << text << '"';
    EXPECT_EQ(field.text(), text);
  }
}

// The texts that name no keyword of any column.
template <typename E>
Cases<E> NoKeyword(Cases<E> cases) {
  // These go through the table of every enum, so each enum decoded here needs an enumerator called
  // other. They cover the empty text and blanks of both column widths, 7 and 4.
  for (const char* text : {"", "       ", "    ", "x      ", "yes-no "}) cases.emplace_back(text, E::other);
  return cases;
}

TEST(SettingKeywords, EveryKeywordAndNothingElse) {
  using D = SampleDesign;
  // Trailing blanks do not count, so the bare "seq" decodes like the padded one, but a leading
  // blank, another case or one letter more or less gives other.
  ExpectDecoded<D>(NoKeyword<D>({{"seq    ", D::seq},
                                 {"dep    ", D::dep},
                                 {"ind    ", D::ind},
                                 {"oct    ", D::oct},
                                 {"lin    ", D::lin},
                                 {"all    ", D::all},
                                 {"seq", D::seq},
                                 {"SEQ    ", D::other},
                                 {" seq   ", D::other},
                                 {"seqq   ", D::other},
                                 {"se     ", D::other}}));
  using W = DensityWeightShape;
  // "   none" with its leading blanks is the text that ReplaceFileSourceFields puts into DWD and
  // SWD, so it has to decode to other.
  ExpectDecoded<W>(NoKeyword<W>({{"power  ", W::power},
                                 {"logn   ", W::logn},
                                 {"normal ", W::normal},
                                 {"linear ", W::linear},
                                 {"rnd    ", W::rnd},
                                 {"   none", W::other},
                                 {"none   ", W::other},
                                 {"Normal ", W::other}}));
  using S = SpeciesWeightShape;
  // Each enum has its own words: "power" names a density-weight shape but no species-weight shape.
  ExpectDecoded<S>(NoKeyword<S>({{"normal ", S::normal}, {"logn   ", S::logn}, {"power  ", S::other}}));
  using I = DiversityIndex;
  ExpectDecoded<I>(NoKeyword<I>(
      {{"sha    ", I::sha}, {"simp   ", I::simp}, {"evar   ", I::evar}, {"simpso ", I::other}, {"SIMP   ", I::other}}));
  using F = FractalMethod;
  ExpectDecoded<F>(NoKeyword<F>({{"rmd    ", F::rmd}, {"super  ", F::super}, {"rmd2   ", F::other}}));
  using H = Heterogeneity;
  ExpectDecoded<H>(NoKeyword<H>({{"fix    ", H::fix}, {"rnd    ", H::rnd}, {"fixed  ", H::other}}));
  using M = SpeciationMode;
  // This column and the study mode are 4 characters wide, not 7.
  ExpectDecoded<M>(NoKeyword<M>({{"p   ", M::pointMutation}, {"r   ", M::randomFission}, {"pr  ", M::other}}));
  using T = StudyMode;
  // "succ" and "main" fill their column completely, so they must be recognised without any blank
  // behind them.
  ExpectDecoded<T>(
      NoKeyword<T>({{"no  ", T::no}, {"succ", T::succ}, {"main", T::main}, {"yes ", T::other}, {"suc ", T::other}}));
  using G = SpeciesSource;
  ExpectDecoded<G>(NoKeyword<G>(
      {{"g      ", G::generated}, {"m      ", G::modelFile}, {"o      ", G::otherFile}, {"m2     ", G::other}}));
  using Y = YesNo;
  ExpectDecoded<Y>(
      NoKeyword<Y>({{"yes    ", Y::yes}, {"no     ", Y::no}, {"y      ", Y::other}, {"Yes    ", Y::other}}));
}

// A keyword is compared over the whole padded text, so a field shorter than
// the keyword names nothing.
TEST(SettingKeywords, AFieldShorterThanItsKeywordNamesNothing) {
  // "sim" is the start of "simp", yet a prefix must not be taken for the keyword.
  EXPECT_EQ(KeywordValue<DiversityIndex>("sim"), DiversityIndex::other);
  EXPECT_EQ(KeywordValue<DensityWeightShape>("norma"), DensityWeightShape::other);
}

// A field never set differs from one set to blanks: both decode to other, but the first keeps an
// empty text and the second its blanks.
TEST(SettingKeywords, AFieldNeverSetHoldsNoTextAndNamesNothing) {
  const Keyword<SampleDesign> method;
  EXPECT_EQ(method.value(), SampleDesign::other);
  EXPECT_EQ(method.text(), "");
}

// Text and value change together on assignment, from a literal as well as from a std::string.
// Blanks must reset the value, or the field would go on naming the previous keyword.
TEST(SettingKeywords, SettingATextSetsTheKeywordWithIt) {
  Keyword<FractalMethod> fracM("rmd    ");
  fracM = "super  ";
  EXPECT_EQ(fracM, FractalMethod::super);
  EXPECT_EQ(fracM.text(), "super  ");
  fracM = std::string(kText7, ' ');
  EXPECT_EQ(fracM, FractalMethod::other);
  EXPECT_EQ(fracM.text(), "       ");
}

// The way back from value to text, padded to the width asked for. Since other has no word of its
// own, it gives an empty text instead of blanks.
TEST(SettingKeywords, KeywordTextIsThePaddedKeyword) {
  EXPECT_EQ(KeywordText(YesNo::yes, kText4), "yes ");
  EXPECT_EQ(KeywordText(YesNo::no, kText7), "no     ");
  EXPECT_EQ(KeywordText(YesNo::other, kText4), "");
  EXPECT_EQ(KeywordText(SpeciationMode::pointMutation, kText4), "p   ");
  EXPECT_EQ(KeywordText(SampleDesign::oct, kText7), "oct    ");
}

// The fields with a default hold both the keyword and its padded text, as if they had been read
// from a file. GridHet and PrintInitial have none and stay other until they are set.
TEST(SettingKeywords, DefaultsOfTheSettings) {
  const RunSettings settings;
  EXPECT_EQ(settings.FracM, FractalMethod::rmd);
  EXPECT_EQ(settings.FracM.text(), "rmd    ");
  EXPECT_EQ(settings.SpecM, SpeciationMode::randomFission);
  EXPECT_EQ(settings.SpecM.text(), "r   ");
  EXPECT_EQ(settings.Succ, StudyMode::no);
  EXPECT_EQ(settings.Succ.text(), "no  ");
  EXPECT_EQ(settings.Source, SpeciesSource::generated);
  EXPECT_EQ(settings.GridHet, Heterogeneity::other);
  EXPECT_EQ(settings.GridHet.text(), "");
  EXPECT_EQ(settings.PrintInitial, YesNo::other);
}

}  // namespace
}  // namespace varokin
