// datapackage.json: the tables and every column of them described as a
// Frictionless Data Package of tabular resources with Table Schemas, so that
// typed readers (R, Python) load the tables without guessing.
#pragma once

#include <filesystem>
#include <string>

namespace varokin {

// The descriptor's file name in the tables folder.
inline constexpr const char* kDataPackageName = "datapackage.json";

// The descriptor's text.
std::string DataPackageText();

// Writes directory/datapackage.json (a symbolic link there is not
// followed); throws TableWriteFailure when it cannot.
void WriteDataPackage(const std::filesystem::path& directory);

}  // namespace varokin
