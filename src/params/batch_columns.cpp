/*
 * Binds the leading entries of the parameter column table to one settings record and decodes
 * tokens straight into it. The columns point into that record, so it must outlive them and stay in
 * place.
 */
#include "params/batch_columns.h"

#include "io/field_read.h"

namespace varokin {

std::vector<BatchColumn> BatchColumns(RunParameters& p) {
  std::vector<BatchColumn> columns;
  columns.reserve(kBatchColumns);
  // Each entry taken here needs a bind function, which a column gets only with a batch width above
  // 0.
  for (const ParameterColumn& column : ParameterColumns().first(kBatchColumns)) {
    columns.push_back({column.name, column.bind(p), column.batch.width, column.batch.decimals, column.batch.length});
  }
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
