// datapackage.json: the tables and every column of them described as a
// Frictionless Data Package of tabular resources with Table Schemas, so that
// typed readers (R, Python) load the tables without guessing.
#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace varokin {

// The descriptor's file name in the tables folder.
inline constexpr const char* kDataPackageName = "datapackage.json";

// Where the results come from, as (name, value) pairs in a fixed order: what
// is alike on every route of one run (the program's version, the checksums
// of its input files, the seed, the engine, the replicates, the chosen sets
// and every option that changes the results), so that every route writes
// the same descriptor. Empty for tables made without a scripted run.
using Provenance = std::vector<std::pair<std::string, std::string>>;

// The descriptor's text, with the provenance as its "provenance" object
// when there is one.
std::string DataPackageText(const Provenance& provenance = {});

// Writes directory/datapackage.json (a symbolic link there is not
// followed); throws TableWriteFailure when it cannot.
void WriteDataPackage(const std::filesystem::path& directory, const Provenance& provenance = {});

}  // namespace varokin
