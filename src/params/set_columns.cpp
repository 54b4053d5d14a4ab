/*
 * Copies run settings between two records: the batch columns by binding both records and walking
 * the two lists in step, the remaining fields by plain assignment.
 */
#include "params/set_columns.h"

#include "params/batch_columns.h"

namespace varokin {

void CopySetColumns(const RunParameters& from, RunParameters& to) {
  RunParameters source = from;  // the columns bind to a record they may write
  const std::vector<BatchColumn> in = BatchColumns(source);
  const std::vector<BatchColumn> out = BatchColumns(to);
  for (size_t k = 0; k < in.size(); ++k) {
    switch (in[k].kind()) {
      case BatchColumn::Int:
        *std::get<int32_t*>(out[k].field) = *std::get<int32_t*>(in[k].field);
        break;
      case BatchColumn::Real:
        *std::get<float*>(out[k].field) = *std::get<float*>(in[k].field);
        break;
      case BatchColumn::Text:
        std::get<KeywordField>(out[k].field).set(std::get<KeywordField>(in[k].field).text());
        break;
    }
  }
  // Not a batch column, so the loop misses it. Assigning the optional also clears a DispSD left in
  // to when from has none.
  to.DispSD = from.DispSD;
}

void CopyAssemblageFields(const RunParameters& from, RunParameters& to) {
  to.FileSpecies = from.FileSpecies;
  to.Model = from.Model;
  to.ConstK = from.ConstK;
  to.ConstX = from.ConstX;
  to.TruncF = from.TruncF;
}

}  // namespace varokin
