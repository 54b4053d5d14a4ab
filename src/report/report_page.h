// The report as one self-contained HTML page: the plotting libraries, the
// page's style and script inlined, and the report's data as JSON in a
// <script type="application/json"> element. It fetches nothing.
#pragma once

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

namespace varokin {

// The build lacks a file the page inlines, or one that cannot be inlined
// safely (it holds "</script").
class PageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

std::string ReportPage(const nlohmann::json& data);

}  // namespace varokin
