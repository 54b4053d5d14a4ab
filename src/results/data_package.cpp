/*
 * Builds the JSON descriptor of the result tables from their schemas and writes it into the tables
 * folder. WriteDataPackage opens the file and streams DataPackageText into it, which gathers one
 * Resource per table and one Field per column. The ordered JSON type keeps members in the order
 * they are inserted, so equal schemas and provenance give the same text.
 */
#include "results/data_package.h"

#include <fcntl.h>

#include <cerrno>
#include <nlohmann/json.hpp>

#include "io/descriptor_stream.h"
#include "io/folder_entry.h"
#include "results/csv_table.h"
#include "results/table_schema.h"

namespace varokin {

namespace {

using nlohmann::ordered_json;

ordered_json Field(const TableColumn& column) {
  ordered_json field = {{"name", column.name}, {"type", TypeName(column.type)}};
  if (!column.unit.empty()) field["unit"] = column.unit;
  field["description"] = column.description;
  return field;
}

ordered_json Resource(const TableSchema& table) {
  ordered_json fields = ordered_json::array();
  // The key columns come first because every CSV row starts with its set and replicate. Both lists
  // must have the same type, since the braces deduce a single element type.
  for (const auto columns : {KeyColumns(), table.columns}) {
    for (const TableColumn& column : columns) fields.push_back(Field(column));
  }
  ordered_json resource = {
      {"name", table.name},
      {"path", std::string(table.name) + ".csv"},
      {"profile", "tabular-data-resource"},
      {"format", "csv"},
      {"mediatype", "text/csv"},
      {"encoding", "utf-8"},
      {"description", table.description},
      {"dialect", {{"delimiter", ","}, {"lineTerminator", "\n"}, {"quoteChar", "\""}, {"header", true}}},
      {"schema", {{"fields", fields}, {"missingValues", {""}}}},
  };
  // A row of another table with set 3 and replicate 2 refers to the "sets" row with the same pair;
  // "sets" itself is the target and declares that pair as its primary key.
  if (table.name != "sets") {
    resource["schema"]["foreignKeys"] = {
        {{"fields", {"set", "replicate"}}, {"reference", {{"resource", "sets"}, {"fields", {"set", "replicate"}}}}}};
  } else {
    resource["schema"]["primaryKey"] = {"set", "replicate"};
  }
  return resource;
}

}  // namespace

std::string DataPackageText(const Provenance& provenance) {
  ordered_json resources = ordered_json::array();
  for (const TableSchema& table : AllTables()) resources.push_back(Resource(table));
  ordered_json package = {
      {"profile", "tabular-data-package"},
      {"name", "varokin-results"},
      {"title", "Results of a varokin run as tidy tables"},
      {"version", VAROKIN_VERSION},
  };
  if (!provenance.empty()) {
    ordered_json fields = {{"program", "varokin"}};
    // Assigning by name means that a repeated name keeps its first position but takes the last
    // value; a pair named "program" would replace the entry above.
    for (const auto& [name, value] : provenance) fields[name] = value;
    package["provenance"] = fields;
  }
  package["resources"] = resources;
  return package.dump(2) + "\n";
}

void WriteDataPackage(const std::filesystem::path& directory, const Provenance& provenance) {
  const std::filesystem::path path = directory / kDataPackageName;
  // Cleared so that a failure that sets no errno is reported as 0, not known, instead of with a
  // stale reason.
  errno = 0;
  DescriptorStream stream;
  const int fd = OpenBelow(directory, kDataPackageName, O_WRONLY | O_CREAT | O_TRUNC);
  // A failed open leaves the stream unattached, so the one test below covers both steps.
  if (fd >= 0) stream.Attach(fd, std::ios::out);
  if (!stream.IsOpen()) throw TableWriteFailure{path.string(), errno};
  stream << DataPackageText(provenance);
  // Pushes the buffered text out now, so that a write error shows in the stream's state while it
  // can still be thrown.
  stream.flush();
  if (!stream) throw TableWriteFailure{path.string(), errno};
}

}  // namespace varokin
