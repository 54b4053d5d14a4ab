/*
 * Ties the columns of a batch row to the fields of a settings record and decodes single tokens
 * into them. BatchColumns builds descriptors that point into the caller's record, and
 * DecodeBatchToken uses a descriptor's kind to choose both the reader and the type behind its
 * untyped pointer. The record must therefore outlive the list and stay at the same address.
 */
#include "control/batch_columns.h"

#include "io/field_read.h"

namespace varokin {

std::vector<BatchColumn> BatchColumns(RunSettings& p) {
  using C = BatchColumn;
  // Each row gives name, kind, width, decimals, text length and field. The kind must match the
  // field's type (Int int32_t, Real float, Text std::string), because the void pointer hides a
  // mismatch from the compiler.
  return {
      {"Areal", C::Int, 7, 0, 0, &p.Areal},
      {"SampA", C::Int, 7, 0, 0, &p.SampA},
      {"maxSa", C::Int, 7, 0, 0, &p.maxSa},
      {"minSa", C::Int, 7, 0, 0, &p.minSa},
      {"StepSa", C::Int, 7, 0, 0, &p.StepSa},
      {"IndFac", C::Real, 7, 3, 0, &p.IndFac},
      {"Method", C::Text, 7, 0, 7, &p.Method},
      {"Species", C::Int, 7, 0, 0, &p.Species},
      {"maxD", C::Real, 9, 3, 0, &p.maxD},
      {"minD", C::Real, 10, 8, 0, &p.minD},
      {"Dfluc", C::Real, 7, 3, 0, &p.Dfluc},
      {"Flucmy", C::Real, 7, 3, 0, &p.Flucmy},
      {"FlucStD", C::Real, 7, 3, 0, &p.FlucStD},
      {"DWD", C::Text, 7, 0, 7, &p.DWD},
      {"SWD", C::Text, 7, 0, 7, &p.SWD},
      {"Class", C::Int, 7, 0, 0, &p.Class},
      {"SWDmy", C::Real, 7, 3, 0, &p.SWDmy},
      {"SWDStD", C::Real, 7, 3, 0, &p.SWDStD},
      {"DWDmy", C::Real, 7, 3, 0, &p.DWDmy},
      {"DWDStD", C::Real, 7, 3, 0, &p.DWDStD},
      {"Aggreg", C::Real, 7, 3, 0, &p.Aggreg},
      {"AreaHet", C::Real, 7, 3, 0, &p.AreaHet},
      {"RndHet", C::Text, 7, 0, 7, &p.RndHet},
      {"FracM", C::Text, 7, 0, 7, &p.FracM},
      {"Scale1", C::Real, 7, 3, 0, &p.Scale1},
      {"Scale2", C::Real, 7, 3, 0, &p.Scale2},
      {"Birth", C::Real, 7, 5, 0, &p.Birth},
      {"mig", C::Real, 7, 5, 0, &p.mig},
      {"SpecRate", C::Real, 10, 8, 0, &p.SpecRate},
      {"DivInd", C::Text, 6, 0, 7, &p.DivInd},
      {"DFix", C::Real, 7, 3, 0, &p.DFix},
      {"GridHet", C::Text, 3, 0, 7, &p.GridHet},
      {"SpecM", C::Text, 3, 0, 4, &p.SpecM},
      {"Succ", C::Text, 4, 0, 4, &p.Succ},
      {"Disp", C::Real, 7, 3, 0, &p.Disp},
  };
}

bool DecodeBatchToken(const BatchColumn& column, std::string_view token) {
  if (column.kind == BatchColumn::Int) {
    const auto value = ReadIntField(token, column.width);
    if (value) *static_cast<int32_t*>(column.field) = *value;
    return value.has_value();
  }
  if (column.kind == BatchColumn::Real) {
    // The decimals count for a token without a point: under width 7 with 3 decimals, 1500 reads as
    // 1.5.
    const auto value = ReadRealField(token, column.width, column.decimals);
    if (value) *static_cast<float*>(column.field) = *value;
    return value.has_value();
  }
  *static_cast<std::string*>(column.field) = ReadTextField(token, column.width, static_cast<int>(column.length));
  // Text has no unreadable form here, so only the numeric kinds can return false.
  return true;
}

}  // namespace varokin
