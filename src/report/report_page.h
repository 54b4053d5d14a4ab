// The report as one self-contained HTML page: the plotting libraries, the
// page's style and script inlined, and the report's data as JSON in a
// <script type="application/json"> element. It fetches nothing.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "io/failure.h"

namespace varokin {

// The build lacks a file the page inlines, or one that cannot be inlined
// safely (it holds "</script").
class PageError : public Failure {
 public:
  explicit PageError(std::string message) : Failure(std::move(message)) {}
};

std::string ReportPage(const nlohmann::json& data);

// The name of a file the page inlines that this build does not carry (the
// plotting libraries, in a build without web/node_modules), or nothing: the
// build can make a report.
std::optional<std::string> MissingPageFile();

}  // namespace varokin
