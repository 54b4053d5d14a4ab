#include "params/batch_columns.h"

#include "io/field_read.h"

namespace varokin {

namespace {

using C = BatchColumn;

C IntColumn(std::string_view name, int32_t& field, int width) { return {name, &field, width}; }
C RealColumn(std::string_view name, float& field, int width, int decimals) { return {name, &field, width, decimals}; }
template <typename E>
C TextColumn(std::string_view name, Keyword<E>& field, int width, size_t length) {
  std::vector<std::string_view> keywords;
  for (const Spelling<E>& spelling : Spellings(E{})) keywords.push_back(spelling.keyword);
  KeywordField keyword{[&field](std::string text) { field = std::move(text); },
                       [&field]() -> const std::string& { return field.text(); }, std::move(keywords)};
  return {name, std::move(keyword), width, 0, length};
}

}  // namespace

std::vector<BatchColumn> BatchColumns(RunSettings& p) {
  std::vector<BatchColumn> columns;
  columns.reserve(kBatchColumns);
  columns.push_back(IntColumn("Areal", p.Areal, 7));
  columns.push_back(IntColumn("SampA", p.SampA, 7));
  columns.push_back(IntColumn("maxSa", p.maxSa, 7));
  columns.push_back(IntColumn("minSa", p.minSa, 7));
  columns.push_back(IntColumn("StepSa", p.StepSa, 7));
  columns.push_back(RealColumn("IndFac", p.IndFac, 7, 3));
  columns.push_back(TextColumn("Method", p.Method, 7, kText7));
  columns.push_back(IntColumn("Species", p.Species, 7));
  columns.push_back(RealColumn("maxD", p.maxD, 9, 3));
  columns.push_back(RealColumn("minD", p.minD, 10, 8));
  columns.push_back(RealColumn("Dfluc", p.Dfluc, 7, 3));
  columns.push_back(RealColumn("Flucmy", p.Flucmy, 7, 3));
  columns.push_back(RealColumn("FlucStD", p.FlucStD, 7, 3));
  columns.push_back(TextColumn("DWD", p.DWD, 7, kText7));
  columns.push_back(TextColumn("SWD", p.SWD, 7, kText7));
  columns.push_back(IntColumn("Class", p.Class, 7));
  columns.push_back(RealColumn("SWDmy", p.SWDmy, 7, 3));
  columns.push_back(RealColumn("SWDStD", p.SWDStD, 7, 3));
  columns.push_back(RealColumn("DWDmy", p.DWDmy, 7, 3));
  columns.push_back(RealColumn("DWDStD", p.DWDStD, 7, 3));
  columns.push_back(RealColumn("Aggreg", p.Aggreg, 7, 3));
  columns.push_back(RealColumn("AreaHet", p.AreaHet, 7, 3));
  columns.push_back(TextColumn("RndHet", p.RndHet, 7, kText7));
  columns.push_back(TextColumn("FracM", p.FracM, 7, kText7));
  columns.push_back(RealColumn("Scale1", p.Scale1, 7, 3));
  columns.push_back(RealColumn("Scale2", p.Scale2, 7, 3));
  columns.push_back(RealColumn("Birth", p.Birth, 7, 5));
  columns.push_back(RealColumn("mig", p.mig, 7, 5));
  columns.push_back(RealColumn("SpecRate", p.SpecRate, 10, 8));
  columns.push_back(TextColumn("DivInd", p.DivInd, 6, kText7));
  columns.push_back(RealColumn("DFix", p.DFix, 7, 3));
  columns.push_back(TextColumn("GridHet", p.GridHet, 3, kText7));
  columns.push_back(TextColumn("SpecM", p.SpecM, 3, kText4));
  columns.push_back(TextColumn("Succ", p.Succ, 4, kText4));
  columns.push_back(RealColumn("Disp", p.Disp, 7, 3));
  return columns;
}

bool DecodeBatchToken(const BatchColumn& column, std::string_view token) {
  if (int32_t* const* integer = std::get_if<int32_t*>(&column.field)) {
    const auto value = ReadIntField(token, column.width);
    if (value) **integer = *value;
    return value.has_value();
  }
  if (float* const* real = std::get_if<float*>(&column.field)) {
    const auto value = ReadRealField(token, column.width, column.decimals);
    if (value) **real = *value;
    return value.has_value();
  }
  std::get<KeywordField>(column.field).set(ReadTextField(token, column.width, static_cast<int>(column.length)));
  return true;
}

}  // namespace varokin
