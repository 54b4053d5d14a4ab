/*
 * Crosses the rows of a parameter file with lists or ranges of values and prints the result as one
 * table. Each option text is parsed into a slot and cell texts, and every text is tried on a
 * scratch set. ExpandSets then writes the texts into copies of the base sets and checks each
 * finished copy as a whole. Nothing goes to out until the whole sweep has passed.
 */
#include "params/expand_command.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "io/field_read.h"
#include "io/shown_text.h"
#include "io/text_field.h"
#include "io/whole_file.h"
#include "params/column_text.h"
#include "params/parameter_table_text.h"
#include "params/table_cells.h"

namespace varokin {

namespace {

constexpr int64_t kMostSets = 1000000;   // rows of a sweep table
constexpr int64_t kMostValues = 100000;  // values of one range

// Empty parts are kept, so '1,,2' gives '1', '' and '2' and the caller can report the empty value.
// There is always at least one part, even for an empty text.
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    const size_t end = text.find(separator, start);
    // Without a further separator end is npos; the length is then larger than what is left, and
    // substr cuts it to the rest of the text.
    parts.emplace_back(Trimmed(std::string_view(text).substr(start, end - start), " "));
    if (end == std::string::npos) return parts;
    start = end + 1;
  }
}

// A number of a range as typed: any number form the table reader takes.
std::optional<double> RangeNumber(const std::string& text) {
  // Parsed here only to accept or refuse the text; the number itself comes from strtod in double
  // precision. strtod knows no D exponent, so '1d-3' is turned into '1e-3' first.
  if (!ParseFreeReal(text)) return std::nullopt;
  std::string standard = text;
  for (char& c : standard) {
    if (c == 'D' || c == 'd') c = 'e';
  }
  return std::strtod(standard.c_str(), nullptr);
}

// A value of a range as a cell: a whole number where it is one (up to the
// rounding of the spacing), else the shortest text of its single-precision
// value.
std::string RangeCell(double value) {
  // The logarithms of a log range leave small errors: a step meant to be 10 may come out as
  // 10.000000000000002, and is written as '10' so that an integer column can read it.
  const double whole = std::round(value);
  if (std::fabs(whole) < 2147483648.0 && std::fabs(value - whole) <= 1e-9 * std::max(1.0, std::fabs(value)))
    return std::to_string(static_cast<int64_t>(whole));
  return RealText(static_cast<float>(value));
}

// The values of FROM:TO:lin|log:COUNT, or the problem.
std::optional<std::string> RangeValues(const std::string& text, std::vector<std::string>& values) {
  const std::vector<std::string> parts = Split(text, ':');
  const std::string form = "'" + ShownText(text) + "' is not a range FROM:TO:lin|log:COUNT";
  if (parts.size() != 4) return form;
  const std::optional<double> from = RangeNumber(parts[0]), to = RangeNumber(parts[1]);
  if (!from || !to) return form + " (FROM and TO are numbers)";
  const bool log = parts[2] == "log";
  // The spacing must match exactly; an empty part or 'LOG' is refused.
  if (!log && parts[2] != "lin") return form + " (the spacing is lin or log)";
  const std::optional<int32_t> count = ParseFreeInt(parts[3]);
  if (!count || *count < 1 || *count > kMostValues)
    return form + " (COUNT is a whole number from 1 to " + std::to_string(kMostValues) + ")";
  if (log && !(*from > 0.0 && *to > 0.0)) return form + " (a log range needs FROM and TO above 0)";
  for (int32_t i = 0; i < *count; ++i) {
    // The share runs from 0 at the first value to 1 at the last: for five values 0, 0.25, 0.5,
    // 0.75 and 1. A single value would divide 0 by 0, so its share is set to 0 and the range gives
    // FROM alone.
    const double share = *count == 1 ? 0.0 : static_cast<double>(i) / static_cast<double>(*count - 1);
    // A log range takes even steps between the logarithms, so neighbours differ by a constant
    // factor: 1e-4:1e-2:log:5 multiplies by about 3.16 each time and has 0.001 in the middle.
    const double value =
        log ? std::exp(std::log(*from) + share * (std::log(*to) - std::log(*from))) : *from + share * (*to - *from);
    // The ends exactly as typed.
    values.push_back(i == 0 ? parts[0] : i + 1 == *count ? parts[1] : RangeCell(value));
  }
  return std::nullopt;
}

// The cells of a set as the messages name them: the values it has, by place.
std::vector<std::string> CellsOf(ParameterSet set) {
  // The set is taken by value because BatchColumns binds to a record it may change. The order is
  // fixed: the batch columns, then the label, then DispSD, which is an empty cell when unset.
  std::vector<std::string> cells;
  for (const BatchColumn& column : BatchColumns(set.parameters)) cells.push_back(ColumnText(column));
  cells.push_back(set.label);
  cells.push_back(set.parameters.DispSD ? RealText(*set.parameters.DispSD) : std::string());
  return cells;
}

// The label of a row of the sweep: the base row's own label, when it has
// one, before the values the row is given.
std::string SweepLabel(const std::string& own, const std::string& given) {
  return own.empty() ? given : own + " " + given;
}

// The problem of a row of the sweep: the base row it comes from, the values
// it is given and what the check of a set says.
FileProblem SweepRowProblem(const std::string& row, const std::string& given, const std::string& problem) {
  return FileProblem(row + " with " + given + ": " + problem);
}

}  // namespace

// Fills column as it goes along, so after a problem it may be half filled and must not be used.
std::optional<std::string> ReadVariedColumn(const std::string& text, VariedColumn& column) {
  const size_t equals = text.find('=');
  if (equals == std::string::npos)
    return "--vary '" + ShownText(text) + "' is not COLUMN=VALUES (e.g. Disp=0.5,1 or SpecRate=1e-4:1e-2:log:5)";
  column.name = std::string(Trimmed(std::string_view(text).substr(0, equals), " "));
  const std::variant<int, std::string> slot = TableColumnNamed(column.name);
  if (const std::string* unknown = std::get_if<std::string>(&slot)) return "--vary: " + *unknown;
  column.slot = std::get<int>(slot);
  if (column.slot == kLabelSlot)
    return std::string("--vary: the label is not varied; each row's label names its values");
  const std::string values = text.substr(equals + 1);
  column.values.clear();
  // One colon anywhere makes the text a range; otherwise it is a list split at commas.
  if (values.find(':') != std::string::npos) {
    if (auto problem = RangeValues(values, column.values)) return "--vary " + column.name + ": " + *problem;
  } else {
    column.values = Split(values, ',');
  }
  for (const std::string& value : column.values) {
    if (value.empty()) return "--vary " + column.name + ": '" + ShownText(values) + "' holds an empty value";
    // Each value is read into a throwaway set to find a bad one now, which is why ExpandSets can
    // ignore the result of the same call.
    ParameterSet scratch;
    if (auto problem = ReadTableCell(column.slot, value, scratch, TableDialect{}))
      return "--vary " + column.name + ": " + *problem;
  }
  return std::nullopt;
}

ParameterSets ExpandSets(const std::string& file, const ParameterSets& base, bool batchFile,
                         const std::vector<VariedColumn>& columns) {
  ParameterSets out;
  // The size is worked out in double, where a large product does not wrap around, and before any
  // set is made. Ten base sets and two columns of 100000 values give 1e11, which is refused.
  double total = static_cast<double>(base.sets.size());
  for (const VariedColumn& column : columns) total *= static_cast<double>(column.values.size());
  if (total > static_cast<double>(kMostSets)) {
    char count[32];
    std::snprintf(count, sizeof count, "%.0f", total);
    out.error = FileProblem(file + ": the sweep would have " + count + " sets, more than " + std::to_string(kMostSets));
    return out;
  }
  int64_t combinations = 1;
  for (const VariedColumn& column : columns) combinations *= static_cast<int64_t>(column.values.size());
  for (const ParameterSet& from : base.sets) {
    const std::string row =
        file + (batchFile ? " line " + std::to_string(from.number + 1) : " row " + std::to_string(from.number));
    // An unlabelled base row is named by its place if there are several, so that sweep rows from
    // different base rows can be told apart: 'p.csv row 2' without the file name and the space
    // gives 'row 2'.
    const std::string own = !from.label.empty()    ? from.label
                            : base.sets.size() > 1 ? row.substr(file.size() + 1)
                                                   : std::string();
    std::vector<size_t> at(columns.size(), 0);  // the value of each column, the last one counting fastest
    for (int64_t n = 0; n < combinations; ++n) {
      // Each combination starts from the base set again, so nothing carries over from the one
      // before.
      ParameterSet set = from;
      std::string given;
      for (size_t c = 0; c < columns.size(); ++c) {
        const std::string& value = columns[c].values[at[c]];
        ReadTableCell(columns[c].slot, value, set, TableDialect{});  // read without fault before
        if (!given.empty()) given += ' ';
        given += columns[c].name;
        given += '=';
        given += value;
      }
      set.label = SweepLabel(own, given);
      set.number = static_cast<int32_t>(out.sets.size() + 1);
      // Values that read well one by one can still clash within a set, so the check waits until
      // all the varied cells are in place.
      if (const auto problem = CheckTableSet(set, CellsOf(set))) {
        out.error = SweepRowProblem(row, given, *problem);
        return out;
      }
      out.sets.push_back(std::move(set));
      // Counts like an odometer: with two and three values the places run 0 0, 0 1, 0 2, 1 0, 1 1,
      // 1 2. A place that reaches its size returns to 0 and passes the step on to the column
      // before it.
      for (size_t c = columns.size(); c-- > 0;) {
        if (++at[c] < columns[c].values.size()) break;
        at[c] = 0;
      }
    }
  }
  return out;
}

int ExpandCommand(const std::string& file, const std::vector<std::string>& vary, std::ostream& out, std::ostream& err) {
  const auto usage = [&err](const std::string& problem) {
    err << "varokin expand: " << problem << "\n";
    return 2;
  };
  // The options are read before the file, so a mistake in them is reported without opening it.
  std::vector<VariedColumn> columns;
  for (const std::string& text : vary) {
    VariedColumn column;
    if (const auto problem = ReadVariedColumn(text, column)) return usage(*problem);
    for (const VariedColumn& earlier : columns) {
      // A second entry for the same slot would overwrite the first one's value in every set, while
      // the label would name both.
      if (earlier.slot == column.slot) return usage("--vary " + column.name + " is given twice");
    }
    columns.push_back(std::move(column));
  }
  const Checked<std::string> text = ReadTextFile(file);
  if (!text) return usage("cannot read '" + file + "': " + text.Problem().Message());
  const ParameterSets base = ReadParameterSets(file, *text);
  for (const std::string& warning : base.warnings) err << "warning: " << warning << "\n";
  if (base.error) {
    err << base.error->Message() << "\n";
    return 2;
  }
  // The last test tells the messages whether to speak of lines or rows.
  const ParameterSets sweep = ExpandSets(file, base, !IsParameterTable(*text), columns);
  if (sweep.error) {
    err << sweep.error->Message() << "\n";
    return 2;
  }
  out << ParameterTableText(sweep.sets);
  return 0;
}

}  // namespace varokin
