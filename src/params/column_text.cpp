/*
 * Turns the value behind a column's field back into text, choosing the form by the kind of the
 * field.
 */
#include "params/column_text.h"

#include <charconv>

#include "io/text_field.h"

namespace varokin {

std::string RealText(float value) {
  char text[32];
  // to_chars writes no terminating zero, so the returned end pointer has to bound the string.
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  return std::string(text, end);
}

std::string ColumnText(const BatchColumn& column) {
  if (column.kind() == BatchColumn::Int) return std::to_string(*std::get<int32_t*>(column.field));
  if (column.kind() == BatchColumn::Real) return RealText(*std::get<float*>(column.field));
  return std::string(TrimmedRight(std::get<KeywordField>(column.field).text()));
}

}  // namespace varokin
