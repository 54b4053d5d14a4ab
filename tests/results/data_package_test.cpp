// datapackage.json: one resource per table in the schema's order, each with
// its columns, a unit only where one applies, the set and replicate as the
// sets table's key and every other table's reference to it.
#include "results/data_package.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "results/table_schema.h"

namespace varokin {
namespace {

using nlohmann::json;

TEST(DataPackage, ResourcesFollowTheSchema) {
  const json package = json::parse(DataPackageText());
  EXPECT_EQ(package.at("version"), VAROKIN_VERSION);
  const json& resources = package.at("resources");
  ASSERT_EQ(resources.size(), AllTables().size());
  for (size_t t = 0; t < resources.size(); ++t) {
    const TableSchema& table = AllTables()[t];
    const json& resource = resources[t];
    SCOPED_TRACE(std::string(table.name));
    EXPECT_EQ(resource.at("name"), table.name);
    EXPECT_EQ(resource.at("path"), std::string(table.name) + ".csv");
    EXPECT_EQ(resource.at("description"), table.description);
    const json& schema = resource.at("schema");
    const json& fields = schema.at("fields");
    ASSERT_EQ(fields.size(), KeyColumns().size() + table.columns.size());
    for (size_t c = 0; c < table.columns.size(); ++c) {
      const TableColumn& column = table.columns[c];
      const json& field = fields[KeyColumns().size() + c];
      EXPECT_EQ(field.at("name"), column.name);
      EXPECT_EQ(field.at("type"), TypeName(column.type));
      EXPECT_EQ(field.at("description"), column.description);
      EXPECT_EQ(field.value("unit", ""), column.unit) << column.name;  // no unit: no such key
    }
    const json key = json::array({"set", "replicate"});
    if (table.name == "sets") {
      EXPECT_EQ(schema.at("primaryKey"), key);
      EXPECT_FALSE(schema.contains("foreignKeys"));
    } else {
      EXPECT_EQ(schema.at("foreignKeys"), json::parse(R"([{"fields": ["set", "replicate"],
                                 "reference": {"resource": "sets", "fields": ["set", "replicate"]}}])"));
      EXPECT_FALSE(schema.contains("primaryKey"));
    }
  }
}

// The run's identity as the tables' provenance, in its order, after what
// names the package; none for tables made without a scripted run.
TEST(DataPackage, ProvenanceNamesTheRun) {
  const json package = json::parse(DataPackageText({{"seed", "7"}, {"parameter_file", "sha256:ab"}}));
  EXPECT_EQ(package.at("provenance"),
            json::parse(R"({"program": "varokin", "seed": "7", "parameter_file": "sha256:ab"})"));
  const nlohmann::ordered_json ordered = nlohmann::ordered_json::parse(DataPackageText({{"seed", "7"}}));
  std::vector<std::string> keys;
  for (const auto& [key, value] : ordered.items()) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"profile", "name", "title", "version", "provenance", "resources"}));
  EXPECT_FALSE(json::parse(DataPackageText()).contains("provenance"));
}

}  // namespace
}  // namespace varokin
