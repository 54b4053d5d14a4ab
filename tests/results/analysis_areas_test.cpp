// The areas the Analysis file lists per sample size: J cells of the
// single-cell designs, J^2 of the square designs, 2^(J-1) of the octaves
// with the largest square inside them as the second area.
#include "results/analysis_areas.h"

#include <gtest/gtest.h>

#include "io/text_field.h"

namespace varokin {
namespace {

TEST(AnalysisAreas, PerDesign) {
  const struct {
    const char* method;
    int32_t J;
    double area;
    std::optional<double> square;
  } cases[] = {
      {"lin", 7, 7.0, std::nullopt}, {"dep", 7, 7.0, std::nullopt}, {"all", 1, 1.0, std::nullopt},
      {"seq", 7, 49.0, 49.0},        {"ind", 3, 9.0, 9.0},          {"oct", 1, 1.0, 1.0},
      {"oct", 2, 2.0, 1.0},          {"oct", 3, 4.0, 4.0},          {"oct", 4, 8.0, 4.0},
      {"oct", 6, 32.0, 25.0},        {"oct", 11, 1024.0, 1024.0},   {"seq", 50000, 2.5e9, 2.5e9},  // beyond 32 bits
  };
  for (const auto& c : cases) {
    RunSettings settings;
    settings.Method = Padded(c.method, kText7);
    EXPECT_EQ(SampleAreaCells(settings, c.J), c.area) << c.method << " " << c.J;
    EXPECT_EQ(SquareAreaCells(settings, c.J), c.square) << c.method << " " << c.J;
  }
}

}  // namespace
}  // namespace varokin
